#pragma once

namespace core {

// What a page's script asks of the program: a handler gets each code that the page passes to
// window.external.OnJSMsg.
class IHtmlViewInterFace
{
public:
    virtual ~IHtmlViewInterFace() = default;
    virtual bool OnHtmlMessage(int *code) = 0;
};

} // namespace core
