#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class CScaleIndex_RootNode;

namespace core {

// The scales chosen for one medical record, by scale id, with the record's scale tree (the scale
// index cut down to these scales) cached once built.
class CPatientScales
{
public:
    CPatientScales();
    virtual ~CPatientScales();
    CPatientScales(const CPatientScales &) = delete;
    CPatientScales &operator=(const CPatientScales &) = delete;

    void AddScale(const QString &id) { ++m_counts[id]; }
    void RemoveScale(const QString &id) { m_counts.remove(id); }
    bool Contains(const QString &id) const { return !id.isEmpty() && m_counts.contains(id); }
    int GetCount() const { return int(m_counts.size()); }
    QSet<QString> GetIds() const;
    // Takes the other's scale ids; the cached tree stays.
    void Assign(const CPatientScales &other) { m_counts = other.m_counts; }
    // Empties the set and drops the cached tree.
    void Clear();

    // <root><a>id</a>...</root>, ids in ordinal order.
    QString ToXml() const;
    // Reads the ids of such a text through the one XML reader: true when the whole text was read.
    // Otherwise (not XML, a document type declaration, beyond the reader's bounds) the ids stay as
    // they were. The cached tree is dropped either way.
    bool FromXml(const QString &text);
    // Reads a text that may be damaged: the ids read before the text stops being XML (none when
    // it never was) replace the set's, and the cached tree is dropped. True when the whole text
    // was well-formed XML.
    bool FromXmlKeepingReadable(const QString &text);
    // Adds the other's ids to this set; the cached tree is dropped.
    void Merge(const CPatientScales &other);

    CScaleIndex_RootNode *GetCachedTree() const { return m_tree.get(); }
    void SetCachedTree(std::unique_ptr<CScaleIndex_RootNode> tree);

private:
    // The ids of the text up to its end, or up to where it stops being XML; true when the whole
    // text was read.
    static bool ReadIds(const QString &text, QStringList &ids);
    // The set holds these ids, each once for each time it is listed.
    void SetIds(const QStringList &ids);

    QMap<QString, int> m_counts;
    std::unique_ptr<CScaleIndex_RootNode> m_tree;
};

} // namespace core
