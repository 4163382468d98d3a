#pragma once
// A set of rows held in memory with a current record, the states of the desktop toolkit,
// record and field events, and a change log for cached updates. Query fills it from the server;
// data sources and controls follow it through its signals.
#include "platform/db/field.h"
#include "platform/db/variant.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace vex::platform {

struct TransactionToken;

enum DataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields, dsFilter, dsOpening };

enum UpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum UpdateKind { ukModify, ukInsert, ukDelete };

enum LocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using LocateOptions = unsigned;

// A remembered position. It survives re-opening: the row is found again by its key fields (or,
// without keys, by all its values); GotoBookmark fails when the row is gone.
struct Bookmark {
    unsigned long long generation = 0;
    long long slot = -1;
    std::vector<QString> keyNames;
    std::vector<Variant> keyValues;
    bool IsEmpty() const { return slot < 0; }
};

// A row of the change log that failed to apply.
struct UpdateFailure {
    int row = -1; // position of the row in the dataset (-1 for a deleted row)
    UpdateKind kind = ukModify;
    QString message;
    QString sqlState;
};

class Dataset : public QObject {
    Q_OBJECT
public:
    explicit Dataset(QObject *parent = nullptr);
    ~Dataset() override;

    // ---- opening
    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool active);
    // Reads the rows again and goes back to the current row (by its key or values) when it exists.
    void Refresh();
    DataSetState State() const { return state_; }

    // ---- fields
    const std::vector<Field *> &Fields() const { return fieldList_; }
    int FieldCount() const { return static_cast<int>(fieldList_.size()); }
    // Without regard to case; throws DatasetError "Field 'X' not found".
    Field *FieldByName(const QString &name) const;
    Field *FindField(const QString &name) const;
    Field *FieldByNumber(int index) const { return fieldList_.at(index); }
    QStringList FieldNames() const;
    // Declares a field before opening (a data field to give it events and flags up front, or a
    // calculated one); data fields declared here are matched by name when the rows arrive.
    Field *AddField(const QString &name, FieldType type, FieldKind kind = FieldKind::Data,
                    int size = 0);
    Field *AddLookupField(const QString &name, FieldType type, const QString &keyFields,
                          Dataset *lookupDataSet, const QString &lookupKeyFields,
                          const QString &lookupResultField);

    // ---- navigation. RecNo is 1-based like the desktop toolkit; MoveTo and CurrentRow are
    // 0-based.
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    void MoveTo(int row);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecNo() const;
    void SetRecNo(int recNo) { MoveTo(recNo - 1); }
    int CurrentRow() const { return current_; }
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }

    // Reads a value of any row without moving to it (grids). Row is 0-based.
    Variant ValueAt(int row, const Field *field) const;
    Variant ValueAt(int row, int fieldIndex) const
    {
        return ValueAt(row, fieldList_.at(fieldIndex));
    }
    UpdateStatus UpdateStatusAt(int row) const;
    // Counts the readings of the rows (each open and refresh): fields found after one reading
    // may be gone after the next.
    unsigned long long OpenGeneration() const;
    // Runs `read` with every field read addressing row `row` (0-based), without moving and
    // without events: for grid callbacks (colours, hints, OnGetText) that read several fields.
    void WithRecord(int row, const std::function<void()> &read) const;

    // ---- searching. Key fields separated by ';'; one value per key field.
    bool Locate(const QString &keyFields, const Variant &value, LocateOptions options = 0);
    bool Locate(const QString &keyFields, const std::vector<Variant> &values,
                LocateOptions options = 0);
    // The value of resultField in the first matching row, without moving (Null when none matches).
    Variant Lookup(const QString &keyFields, const std::vector<Variant> &values,
                   const QString &resultField) const;
    // Row index of the first row matching, or -1, without moving.
    int FindRow(const QString &keyFields, const std::vector<Variant> &values,
                LocateOptions options = 0) const;

    // ---- filtering. A filter text compares fields with constants ("SITUACAO = 'A' and VALOR > 0",
    // "NOME = 'AB*'" for a prefix); OnFilterRecord decides per record. Both apply when Filtered.
    const QString &Filter() const { return filterText_; }
    void SetFilter(const QString &text);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool filtered);
    bool FilterCaseInsensitive = false;
    std::function<bool(Dataset &)> OnFilterRecord;

    // ---- bookmarks
    Bookmark GetBookmark() const;
    bool BookmarkValid(const Bookmark &bookmark) const;
    // Throws DatasetError "Record not found" when the row no longer exists.
    void GotoBookmark(const Bookmark &bookmark);
    void FreeBookmark(Bookmark &bookmark) { bookmark = Bookmark(); }

    // Bytes held by the rows in memory (the stored values, not the fields or the change log).
    size_t MemoryUsage() const;

    // ---- controls. While disabled, no signal reaches data sources; enabling refreshes them.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return controlsDisabled_ > 0; }
    // While the controls hear of a whole change (opened, closed, read again or enabled again: a
    // state, a layout and a current row told one after the other), the change's number, else 0.
    // Each of those notifications shows every value anew: a control that followed one of them
    // may let the others of the same number pass (WholeChangeFilter).
    unsigned long long WholeChange() const { return wholeChange_; }

    // ---- editing
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Posts when the record is modified, cancels otherwise (before an operation that needs browse).
    void CheckBrowseMode();
    // Any field written since Edit/Insert.
    bool Modified() const { return modified_; }
    // Refuse editing through this dataset (controls read it too).
    bool ReadOnly = false;

    // ---- cached updates: posts and deletes go to the change log until applied.
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool value);
    bool UpdatesPending() const;
    UpdateStatus GetUpdateStatus() const;
    // Writes the change log. maxErrors = 0 raises the first failure; > 0 raises once more than
    // maxErrors rows failed; -1 applies every row whatever fails. Returns the number of failed
    // rows (see FailedUpdates). The log stays intact until CommitUpdates, so a rolled back
    // transaction can be applied again.
    int ApplyUpdates(int maxErrors = 0);
    // The rows that failed in the last ApplyUpdates.
    const std::vector<UpdateFailure> &FailedUpdates() const { return failures_; }
    // Clears the change log: what was applied is now the rows' original state.
    void CommitUpdates();
    // Undoes every change of the log (inserted rows go, deleted rows come back, values return).
    void CancelUpdates();
    // Undoes the change log of the current row.
    void RevertRecord();
    // The current row's change is now what the database holds (a form wrote it by statements of
    // its own): it leaves the change log; the other rows' changes stay.
    void CommitRecord();
    // Undoes the change log of the row a bookmark of this opening points at, which becomes the
    // current row again (a deleted row comes back); the other rows' changes stay.
    void RevertRow(const Bookmark &bookmark);
    // The current row takes `values` (one per data field, in field order; calculated and lookup
    // fields are skipped) as its stored state, read again from the database: a pending change of
    // this row is dropped, no other row's change is touched, and nothing is written.
    void RefreshRecord(const std::vector<Variant> &values);

    // ---- the write check: asked for each row about to be written to the database (by an apply
    // of cached updates, or by a post or delete that writes at once), and ahead for a row being
    // inserted or deleted; `newRow` tells that this opening of the dataset inserted the row. It
    // refuses by raising, and nothing of the step is written. The base forms check the session's
    // rights with it.
    using WriteCheck = std::function<void(Dataset &, UpdateKind kind, bool newRow)>;
    WriteCheck BeforeWrite;
    // The current row is being inserted, or was posted as a new row since the dataset opened.
    bool RowInsertedHere() const;

    // ---- dataset events
    using DatasetEvent = std::function<void(Dataset &)>;
    DatasetEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    DatasetEvent BeforeInsert, AfterInsert, OnNewRecord;
    DatasetEvent BeforeEdit, AfterEdit;
    DatasetEvent BeforePost, AfterPost;
    DatasetEvent BeforeCancel, AfterCancel;
    DatasetEvent BeforeDelete, AfterDelete;
    DatasetEvent BeforeScroll, AfterScroll;
    DatasetEvent BeforeRefresh, AfterRefresh;
    DatasetEvent OnCalcFields;

    // Used by fields and the layer.
    Variant CurrentValue(const Field *field) const;
    Variant OriginalValue(const Field *field) const;
    void WriteValue(Field *field, const Variant &value);
    bool FieldModified(const Field *field) const;
    void FieldFormatChanged(Field *field) { emit fieldFormatChanged(field); }

signals:
    void stateChanged();
    // A value of the current record changed (field) or the whole record changed (nullptr).
    void fieldChanged(vex::platform::Field *field);
    // The values of one row changed (post, cancel, refresh of a row).
    void recordChanged(int row);
    // The current row moved.
    void scrolled();
    // Opened, closed, refreshed or filtered: the rows must be read again.
    void layoutChanged();
    // A row appeared or went (insert, append, cancel of an insert, delete).
    void rowInserted(int row);
    void rowRemoved(int row);
    // Before a post: controls write the text being typed into their fields now.
    void updateRecord();
    // A field's display or edit format, or its input mask, changed: its texts read anew.
    void fieldFormatChanged(vex::platform::Field *field);

protected:
    struct ColumnInfo {
        QString name;
        FieldType type = FieldType::Unknown;
        int size = 0, precision = 0, scale = 0;
    };
    // Reads the rows into the store (called by Open and Refresh).
    virtual void InternalOpen() = 0;
    virtual void InternalClose() {}
    // Writes one row of the change log; throws DatabaseError on failure.
    virtual void ApplyRow(UpdateKind kind, int slot) = 0;
    // Called when an apply run starts and ends (even on failure).
    virtual void BeginApply() {}
    virtual void EndApply() {}
    // The transaction writes run in now (null: each statement commits on its own).
    virtual std::shared_ptr<TransactionToken> CurrentTransaction() { return nullptr; }
    // Fields that identify a row (bookmarks across re-opening); default: pfInKey fields.
    virtual QStringList KeyFieldNames() const;
    // The stored row of the current record, or -1.
    int CurrentSlot() const;

    class RowStore &Store();
    const class RowStore &Store() const;
    // Defines the data fields from the result's columns (keeping declared fields of the same name).
    void DefineColumns(const std::vector<ColumnInfo> &columns);
    // The data fields are those columns already, by name and in order.
    bool SameDataFields(const std::vector<ColumnInfo> &columns) const;
    // The data fields the last DefineColumns created (not kept from an earlier opening).
    const std::vector<Field *> &NewFields() const;
    // Values of a stored row (slot) for writers: current and original.
    Variant SlotValue(int slot, const Field *field) const;
    Variant SlotOldValue(int slot, const Field *field) const;
    bool SlotFieldChanged(int slot, const Field *field) const;
    void Emit(void (Dataset::*signal)());

public:
    struct Private; // the rows, the change log and the edit buffer (dataset_private.h)

private:
    void CheckActive() const;
    QString Name() const;
    void ArrangeFields();
    int FieldIndexOf(const Field *field) const;
    void ComputeCalc(int slot, bool fromBuffer, std::vector<Variant> &out);
    Variant CalcValue(int slot, int calcIndex);
    void RecalcBuffer();
    void GoTo(int row);
    int RowOfSlot(int slot) const;
    static bool ValuesMatch(const Field *field, const Variant &value, const Variant &wanted,
                            LocateOptions options);
    bool AcceptsSlot(int slot);
    void RebuildVisible();
    // Releases the cursor, drops the rows and edits, and tells the controls it is closed.
    void DropToClosed();
    void ApplyFilterChange();
    int FindBookmarkRow(const Bookmark &bookmark) const;
    void LoadBuffer(int slot);
    void ClearBuffer();
    void RemoveFromOrder(int slot);
    void CommitSlot(int slot);
    void RevertSlot(int slot);
    void SaveOriginals(int slot);
    std::vector<Variant> SlotData(int slot) const;
    void RestoreSlotData(int slot, const std::vector<Variant> &values);
    UpdateKind KindOf(int slot) const;
    // Asks BeforeWrite about a row of the change log about to be written.
    void CheckWrite(UpdateKind kind, int slot);
    void WriteNow(int slot, const std::function<void()> &undo);
    // ApplyRow, marking a database error with this dataset and the row.
    void ApplyRowOf(int slot, UpdateKind kind);
    void AfterRowsChanged();

    std::unique_ptr<Private> d_;
    std::vector<Field *> fieldList_;
    DataSetState state_ = dsInactive;
    int current_ = -1;
    bool eof_ = true, bof_ = true;
    bool modified_ = false;
    bool cachedUpdates_ = false;
    bool filtered_ = false;
    bool appending_ = false;
    QString filterText_;
    int controlsDisabled_ = 0;
    unsigned long long wholeChange_ = 0;
    std::vector<UpdateFailure> failures_;
    friend class Field;
    friend class DatasetAccess;
};

} // namespace vex::platform
