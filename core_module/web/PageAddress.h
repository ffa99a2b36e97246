#pragma once

#include <QString>

class QUrl;

namespace core {

// Where the module's web pages may lead, whether the program shows an address, a page follows a
// link or a page loads a picture or runs a request: to a web address (http or https), to the
// empty page "about:blank", or to a file whose real path (symbolic links and ".." followed) lies
// inside the program folder. Everything else is refused: javascript:, data: and every other
// scheme, files elsewhere, missing files and folders.
bool IsPermittedPageUrl(const QUrl &url, const QString &programDir);

// The real path of the file that url names when it is a file inside the program folder, else
// the empty text.
QString PermittedPageFile(const QUrl &url, const QString &programDir);

} // namespace core
