#pragma once

#include "core_module/data/CheckState.h"
#include "core_module/data/DbListCache.h"
#include "core_module/data/Ini.h"
#include "core_module/data/PatientExData.h"

#include <QString>

#include <memory>

class CNodeData;
class CScaleIndexItem;
class CScaleIndex_RootNode;
class CScaleItem;
class CScaleReg_RootNode;
class CScaleRootNode;

namespace core {

// The assessment module's one data context: the lookup lists, the settings, the scale index and
// the clinician's position (current patient with its current record, the index item whose scale
// is loaded, that scale, the topic being answered). Every window of the module reaches the data
// through it (GetDataContext).
class CDataContext
{
public:
    // Connects the database and loads the lists (a database that cannot be opened is
    // reported, see CDbListCache), then reads the scale index.
    CDataContext();
    // Saves the current patient's changed answer sheets; the database stays connected.
    ~CDataContext();
    CDataContext(const CDataContext &) = delete;
    CDataContext &operator=(const CDataContext &) = delete;

    CPatientExData *GetCurrentPatient() const { return m_currentPatient.get(); }
    CNodeData *GetCurrentIndexItem() const;
    CScaleItem *GetCurrentScale() const;
    CNodeData *GetCurrentTopic() const;
    CScaleIndexItem *GetScaleIndex() const;
    bool IsLastTopic() const { return m_lastTopic; }
    // The base of topic help addresses; empty, so addresses stay as the scale gives them.
    QString GetHelpBase() const { return QString(); }

    CDbListCache &GetListCache() { return m_listCache; }
    // The settings file of the program folder.
    CIni &GetConfig();

    bool AddPatient(Ctable_patient &row) { return m_listCache.AddPatient(row); }
    // Updates the patient; a current patient of that number takes the new columns too.
    bool UpdatePatient(const QString &number, const Ctable_patient &row);
    // Saves what a window changed of a patient (CDbListCache::SavePatientChanges); a current
    // patient of that number then holds the row as stored too.
    bool SavePatientChanges(const Ctable_patient &shown, Ctable_patient &row);
    // Makes the patient with that number current (none for an empty number). The changed answer
    // sheets of the previous current patient are saved first; selecting the current patient
    // again saves them and reads its records anew, leaving it without a current record.
    bool SetCurrentPatient(const QString &number);

    // Reads "index.xml" of the program folder into the index; on failure the index keeps what it
    // held. A current index item of the index is looked up again by its id in the new one.
    bool LoadScaleIndex();
    // Loads the scale of an index item and makes it current, with no current topic. An item
    // whose scale cannot be read empties the current scale instead and gives false.
    bool SetCurrentScale(CNodeData *indexItem);
    // Makes the topic with that id current; an unknown id leaves the current topic.
    CNodeData *GoToTopic(const QString &topicId);
    // Moves to the next topic of the current scale in pre-order (the first one after a scale
    // change); null after the last.
    CNodeData *NextTopic();
    // kUnchecked when no topic of the current scale is answered for the current patient (or there
    // is no current scale or patient), kChecked when all are, kPartial otherwise.
    CheckState GetAnswerState() const;

    QString NewPatientNumber();
    void IncrementPatientCounter();

private:
    CDbListCache m_listCache;
    CIni m_config;
    std::unique_ptr<CScaleIndex_RootNode> m_scaleIndex;
    std::unique_ptr<CScaleReg_RootNode> m_registry;
    std::unique_ptr<CPatientExData> m_currentPatient;
    // The index item whose scale is loaded is kept by its id and by the tree it was chosen from
    // (the held index or the current record's scale tree); the node last found for it is found
    // again by id once that tree has been rebuilt.
    QString m_currentIndexId;
    bool m_currentIndexInRecordTree = false;
    mutable CNodeData *m_currentIndexItem = nullptr;
    std::unique_ptr<CScaleRootNode> m_currentScale;
    CNodeData *m_currentTopic = nullptr;
    bool m_lastTopic = false;
};

// The data context, created on first use and destroyed when the module is unloaded; a use after
// that throws std::logic_error("Dead Reference Detected"). A context being made by
// StartDataContext is waited for. For the application's thread only.
CDataContext &GetDataContext();

// Opens the database and makes the data context on a thread of its own while the caller goes on
// (building and showing the module's windows). The thread starts once the first window has been
// exposed and drawn (where none shows, a moment after the caller's event loop began); the first
// GetDataContext starts it if it has not started and waits for it. A database that cannot be
// opened is reported on the caller's thread, by the first GetDataContext or as soon as the
// thread has ended and the caller's event loop runs, whichever comes first; the context is then made on first
// use as without a start. Nothing happens when the context is made or being made already.
void StartDataContext();
// Ends a start when the module is released: a thread that has not been set going is dropped
// unstarted (the database is not opened); one set going is waited for, as by the first
// GetDataContext. Afterwards nothing of the start is left in the application: no timer, event
// filter or queued call of this library.
void EndDataContextStart();
// Whether the data context has been made (by its first use, or by a start waited for).
bool IsDataContextMade();
// Whether a context started by StartDataContext has not been waited for yet (by its first use):
// it may still be in the making. Such a context holds no patient and no scale yet, so a window
// can show it as empty without waiting.
bool IsDataContextStarting();

// A new scale tree read from the file of an index item, or null when it cannot be read.
CScaleRootNode *OpenIndexItemScale(const CNodeData *indexItem);

} // namespace core
