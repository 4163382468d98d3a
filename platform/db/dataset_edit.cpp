// Editing a dataset: the edit and insert states, posting into the change log, and applying,
// committing and cancelling cached updates.
#include "platform/db/dataset.h"

#include "platform/db/dataset_private.h"
#include "platform/db/errors.h"
#include "platform/db/field_errors.h"
#include "platform/db/pg_session.h"

#include <algorithm>

namespace vex::platform {

namespace {

// True when the row's last apply is committed, or was made in the transaction still open now.
bool Durable(const Dataset::Private &d, int slot, const std::shared_ptr<TransactionToken> &now)
{
    // `applied` alone does not settle it: the transaction the row was written in may have been
    // rolled back since, which the recorded token tells.
    if (!d.info[size_t(slot)].applied)
        return false;
    auto it = d.appliedIn.find(slot);
    if (it == d.appliedIn.end() || !it->second)
        return true; // applied outside a transaction: committed at once
    switch (it->second->state) {
    case TransactionToken::Committed:
        return true;
    case TransactionToken::RolledBack:
        return false;
    case TransactionToken::Open:
        // A write in a transaction still open counts only when that is the caller's current one;
        // one made under another open token does not.
        return it->second == now;
    }
    return false;
}

// Puts a row's change-log entry back as it was before a post or delete.
void UndoLogEntry(Dataset::Private &d, int slot, const Dataset::Private::SlotInfo &saved,
                  bool hadOriginals)
{
    // A snapshot that existed before the post or delete belongs to an earlier pending change and
    // must survive; only one taken by the failed step is dropped.
    if (!hadOriginals)
        d.originals.erase(slot);
    // The slot leaves the log only if the failed step put it there. A row already pending keeps
    // its entry and its place.
    if (!saved.logged)
        d.log.erase(std::remove(d.log.begin(), d.log.end(), slot), d.log.end());
    d.info[size_t(slot)] = saved;
}

} // namespace

// ---- the edit buffer ------------------------------------------------------------------------

void Dataset::LoadBuffer(int slot)
{
    // The buffer is indexed by position in `fieldList_`, unlike the store, which is indexed by
    // column. With slot -1 each value stays null, which is how Insert gets a blank row; Insert
    // then sets `editSlot` itself.
    Private &d = *d_;
    d.buffer.assign(fieldList_.size(), Variant());
    d.written.assign(fieldList_.size(), false);
    d.editSlot = slot;
    for (size_t i = 0; i < fieldList_.size(); ++i)
        if (slot >= 0)
            d.buffer[i] = SlotValue(slot, fieldList_[i]);
}

void Dataset::ClearBuffer()
{
    d_->buffer.clear();
    d_->written.clear();
    d_->editSlot = -1;
    modified_ = false;
}

// Copies the row by store column, not by field, so that RestoreSlotData can put it back exactly.
std::vector<Variant> Dataset::SlotData(int slot) const
{
    std::vector<Variant> values(size_t(d_->store.ColumnCount()));
    for (int c = 0; c < d_->store.ColumnCount(); ++c)
        values[size_t(c)] = d_->store.Get(slot, c);
    return values;
}

// `values` must come from SlotData: it is read up to the store's column count without a size
// check.
void Dataset::RestoreSlotData(int slot, const std::vector<Variant> &values)
{
    for (int c = 0; c < d_->store.ColumnCount(); ++c)
        d_->store.Set(slot, c, values[size_t(c)]);
}

// Keeps the values from before the first pending change only. If 5 is posted as 7 and then as 9
// under cached updates, the second post finds the row already modified and the snapshot stays 5,
// so a revert gives 5.
void Dataset::SaveOriginals(int slot)
{
    if (d_->info[size_t(slot)].status == usUnmodified && !d_->originals.count(slot))
        d_->originals[slot] = SlotData(slot);
}

// Status decides the kind, not the last action: an inserted row edited again before it is written
// is still an insert.
UpdateKind Dataset::KindOf(int slot) const
{
    switch (d_->info[size_t(slot)].status) {
    case usInserted:
        return ukInsert;
    case usDeleted:
        return ukDelete;
    default:
        return ukModify;
    }
}

// Gives BeforeWrite the chance to refuse a write by throwing. In WriteNow that undoes the post or
// delete; in ApplyUpdates it ends the whole run.
void Dataset::CheckWrite(UpdateKind kind, int slot)
{
    if (BeforeWrite)
        BeforeWrite(*this, kind, d_->info[size_t(slot)].insertedHere);
}

// `order` holds the stored rows in sequence, `visible` those now shown. The slot's store and info
// entries stay, so other slot numbers do not shift.
void Dataset::RemoveFromOrder(int slot)
{
    auto &order = d_->order;
    order.erase(std::remove(order.begin(), order.end(), slot), order.end());
    auto &visible = d_->visible;
    visible.erase(std::remove(visible.begin(), visible.end(), slot), visible.end());
}

// The row's change is now what the database holds: it leaves the change log.
void Dataset::CommitSlot(int slot)
{
    // Erases from the log, so a caller looping over the log must walk a copy. `insertedHere` is
    // left as it is, so BeforeWrite can still tell such a row later.
    auto &si = d_->info[size_t(slot)];
    if (si.status == usDeleted)
        RemoveFromOrder(slot);
    si.status = usUnmodified;
    si.logged = si.failed = si.applied = false;
    d_->appliedIn.erase(slot);
    d_->originals.erase(slot);
    auto &log = d_->log;
    log.erase(std::remove(log.begin(), log.end(), slot), log.end());
}

// Undoes the row's change: values back, inserted rows gone, deleted rows back.
void Dataset::RevertSlot(int slot)
{
    auto &si = d_->info[size_t(slot)];
    // An inserted row has no earlier values to return to, so it leaves the order. A deleted row is
    // still in `order`, and shows again once the caller rebuilds `visible`.
    if (si.status == usInserted) {
        RemoveFromOrder(slot);
    } else if (auto it = d_->originals.find(slot); it != d_->originals.end()) {
        RestoreSlotData(slot, it->second);
    }
    si.status = usUnmodified;
    si.logged = si.failed = si.applied = false;
    si.calcStamp = 0;
    d_->appliedIn.erase(slot);
    d_->originals.erase(slot);
    auto &log = d_->log;
    log.erase(std::remove(log.begin(), log.end(), slot), log.end());
}

// Without cached updates a posted or deleted row is written at once; when the write fails,
// `undo` puts the row back as it was before the post or delete.
void Dataset::WriteNow(int slot, const std::function<void()> &undo)
{
    // The steps need this order: EndApply closes the bracket on failure too, then `undo` restores
    // the row, and only then does the caller see the exception. KindOf reads the status, so the
    // caller must have set it first.
    try {
        BeginApply();
        CheckWrite(KindOf(slot), slot);
        ApplyRowOf(slot, KindOf(slot));
        EndApply();
    } catch (...) {
        EndApply();
        undo();
        throw;
    }
    // Reached only after a successful write. For a delete this is what takes the slot out of
    // `order`.
    CommitSlot(slot);
}

void Dataset::ApplyRowOf(int slot, UpdateKind kind)
{
    try {
        ApplyRow(kind, slot);
    } catch (DatabaseError &e) {
        // The message a user reads names the field from the row that failed.
        e.SetOrigin(this, RowOfSlot(slot));
        // The bare rethrow passes on the same exception object, so the origin just set and the
        // DatabaseError type both reach ApplyUpdates.
        throw;
    }
}

// ---- field writes ---------------------------------------------------------------------------

void Dataset::WriteValue(Field *field, const Variant &value)
{
    Private &d = *d_;
    CheckActive();
    // While calculated values are being worked out, writes to non-data fields go to the
    // calculation's own row, indexed by storage. They need no edit state and do not mark the
    // record modified.
    if (d.inContext && d.calcTarget && field->Kind() != FieldKind::Data) {
        (*d.calcTarget)[size_t(field->Storage())] =
            value.IsNullOrEmpty() ? Variant() : field->Converted(value);
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert)
        throw DatasetError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(Name()));
    if (field->Kind() != FieldKind::Data || field->ReadOnly() || ReadOnly)
        throw DatasetError(QStringLiteral("Field '%1' cannot be modified").arg(field->FieldName()));
    Variant converted = field->Converted(value);
    const size_t index = size_t(FieldIndexOf(field));
    // The new value goes into the buffer before OnValidate runs, so the handler reads it through
    // the field. If it throws, the old value returns and neither `written` nor `modified_` is
    // touched.
    Variant previous = d.buffer[index];
    d.buffer[index] = converted;
    if (field->OnValidate) {
        try {
            field->OnValidate(*field);
        } catch (...) {
            d.buffer[index] = previous;
            throw;
        }
    }
    d.written[index] = true;
    modified_ = true;
    // Recalculated before the signals go out, so listeners find calculated fields in step with the
    // new value.
    RecalcBuffer();
    if (!ControlsDisabled()) {
        emit fieldChanged(field);
        // The null field stands for no single field: with calculated fields present, others may
        // have changed too.
        if (d.calcCount > 0)
            emit fieldChanged(nullptr);
    }
    if (field->OnChange)
        field->OnChange(*field);
}

// ---- states ---------------------------------------------------------------------------------

void Dataset::CheckBrowseMode()
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert) {
        // Sent before `modified_` is tested, since a listener may write a last value into the
        // record, and that decides between Post and Cancel.
        Emit(&Dataset::updateRecord);
        if (modified_)
            Post();
        else
            Cancel();
    }
}

void Dataset::Edit()
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert)
        return;
    // There is no row to edit, so an empty dataset starts an insert instead.
    if (d_->visible.empty()) {
        Insert();
        return;
    }
    if (ReadOnly)
        throw DatasetError(QStringLiteral("Cannot modify a read-only dataset (%1)").arg(Name()));
    if (BeforeEdit)
        BeforeEdit(*this);
    // Read after BeforeEdit, because the handler may have moved to another row.
    int slot = CurrentSlot();
    // A change already written by an apply that is now committed is the row's new original.
    auto &si = d_->info[size_t(slot)];
    // CommitSlot drops the old snapshot, so the next post takes a new one. With 5 changed to 7 and
    // committed, then edited to 9, a revert gives 7, not 5.
    if (si.logged && Durable(*d_, slot, CurrentTransaction()))
        CommitSlot(slot);
    LoadBuffer(slot);
    modified_ = false;
    state_ = dsEdit;
    Emit(&Dataset::stateChanged);
    if (AfterEdit)
        AfterEdit(*this);
}

void Dataset::Insert()
{
    Private &d = *d_;
    CheckActive();
    // An edit still open is posted or cancelled first; if that post throws, no row is added.
    CheckBrowseMode();
    if (ReadOnly)
        throw DatasetError(QStringLiteral("Cannot modify a read-only dataset (%1)").arg(Name()));
    // Asked before the row exists, so a refusal leaves nothing to clean up.
    if (BeforeWrite)
        BeforeWrite(*this, ukInsert, true);
    if (BeforeInsert)
        BeforeInsert(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    const bool append = appending_;
    int slot = d.store.AppendRow();
    d.info.emplace_back();
    // With three visible rows and the second current, Insert gives row 1, before the current one,
    // and Append gives row 3, after the last. An empty dataset gives 0 either way.
    int row = append || d.visible.empty() ? int(d.visible.size()) : std::max(current_, 0);
    if (row < int(d.visible.size())) {
        // The place in `order` is found through the visible row's slot, because rows hidden by a
        // filter make the two lists' indexes differ.
        int before = d.visible[size_t(row)];
        d.order.insert(std::find(d.order.begin(), d.order.end(), before), slot);
    } else {
        d.order.push_back(slot);
    }
    d.visible.insert(d.visible.begin() + row, slot);
    current_ = row;
    bof_ = eof_ = false;
    LoadBuffer(-1);
    // LoadBuffer(-1) left `editSlot` at -1; Post and Cancel need the real slot.
    d.editSlot = slot;
    modified_ = false;
    state_ = dsInsert;
    RecalcBuffer();
    if (!ControlsDisabled())
        emit rowInserted(row);
    Emit(&Dataset::stateChanged);
    Emit(&Dataset::scrolled);
    try {
        // Values the handler writes go through WriteValue and set `modified_`, so a row with such
        // defaults is posted, not cancelled, by CheckBrowseMode.
        if (OnNewRecord)
            OnNewRecord(*this);
    } catch (...) {
        // A failing OnNewRecord cancels the insert.
        RemoveFromOrder(slot);
        ClearBuffer();
        state_ = dsBrowse;
        // With no rows left this gives -1, meaning no current row.
        current_ = std::min(row, int(d.visible.size()) - 1);
        if (!ControlsDisabled())
            emit rowRemoved(row);
        Emit(&Dataset::stateChanged);
        Emit(&Dataset::scrolled);
        throw;
    }
    if (AfterInsert)
        AfterInsert(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void Dataset::Append()
{
    // The flag is how Insert learns to add at the end. It is reset on both paths, or a later plain
    // Insert would append as well.
    appending_ = true;
    try {
        Insert();
    } catch (...) {
        appending_ = false;
        throw;
    }
    appending_ = false;
}

void Dataset::Post()
{
    Private &d = *d_;
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert)
        throw DatasetError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(Name()));
    Emit(&Dataset::updateRecord);
    if (BeforePost)
        BeforePost(*this);
    if (state_ != dsEdit && state_ != dsInsert)
        return; // the handler ended the edit itself
    // Checked before the store is touched, so a missing value leaves the edit open with the buffer
    // intact.
    for (size_t i = 0; i < fieldList_.size(); ++i) {
        Field *f = fieldList_[i];
        if (f->Kind() == FieldKind::Data && f->Required() && d.buffer[i].IsNullOrEmpty())
            throw FieldValueError(FieldValueError::Reason::Required, *f, QString());
    }
    const int slot = d.editSlot;
    const bool inserting = state_ == dsInsert;
    auto &si = d.info[size_t(slot)];
    // Kept to undo the post when an immediate write fails.
    const auto savedInfo = si;
    // Must be read before SaveOriginals, which may add the snapshot; otherwise the undo could not
    // tell an old one from its own.
    const bool hadOriginals = d.originals.count(slot) > 0;
    const std::vector<Variant> savedData = SlotData(slot);
    if (!inserting)
        SaveOriginals(slot);
    for (size_t i = 0; i < fieldList_.size(); ++i)
        if (fieldList_[i]->Kind() == FieldKind::Data)
            d.store.Set(slot, fieldList_[i]->Storage(), d.buffer[i]);
    // Editing a row that is already usInserted or usModified keeps its status, so an unwritten
    // insert is still written as an insert.
    if (inserting) {
        si.status = usInserted;
        si.insertedHere = true;
    } else if (si.status == usUnmodified)
        si.status = usModified;
    if (!si.logged) {
        si.logged = true;
        d.log.push_back(slot);
    }
    // A new change outdates any earlier apply; without the reset ApplyUpdates could skip the row
    // as already written.
    si.applied = si.failed = false;
    si.calcStamp = 0;
    // If the write fails, the exception leaves here before the buffer is cleared: the store and
    // log are put back, while the dataset stays in edit or insert with the typed values for
    // another try.
    if (!cachedUpdates_)
        WriteNow(slot, [&] {
            RestoreSlotData(slot, savedData);
            UndoLogEntry(d, slot, savedInfo, hadOriginals);
        });
    ClearBuffer();
    state_ = dsBrowse;
    int row = current_;
    // The posted values may no longer pass the filter. The position then moves to the row that
    // takes its place, or to the new last row, or to -1.
    if (filtered_ && !AcceptsSlot(slot)) {
        RebuildVisible(); // the row stays stored, hidden by the filter
        current_ = std::min(row, int(d.visible.size()) - 1);
        if (!ControlsDisabled())
            emit rowRemoved(row);
    }
    Emit(&Dataset::stateChanged);
    if (!ControlsDisabled())
        emit recordChanged(current_);
    if (AfterPost)
        AfterPost(*this);
}

void Dataset::Cancel()
{
    Private &d = *d_;
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    if (BeforeCancel)
        BeforeCancel(*this);
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    const bool inserting = state_ == dsInsert;
    // Slot and row are read before ClearBuffer, which resets `editSlot`. An edit needs no more
    // than dropping the buffer, since the store changes only in Post.
    const int slot = d.editSlot;
    const int row = current_;
    ClearBuffer();
    state_ = dsBrowse;
    if (inserting) {
        RemoveFromOrder(slot);
        current_ = d.visible.empty() ? -1 : std::min(row, int(d.visible.size()) - 1);
        eof_ = d.visible.empty();
        if (!ControlsDisabled())
            emit rowRemoved(row);
    }
    Emit(&Dataset::stateChanged);
    if (!ControlsDisabled())
        emit recordChanged(current_);
    if (inserting)
        Emit(&Dataset::scrolled);
    if (AfterCancel)
        AfterCancel(*this);
}

void Dataset::Delete()
{
    Private &d = *d_;
    CheckActive();
    // The new row was not posted, so cancelling it is the whole delete.
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (d.visible.empty())
        throw DatasetError(
            QStringLiteral("Cannot perform this operation on an empty dataset (%1)").arg(Name()));
    if (ReadOnly)
        throw DatasetError(QStringLiteral("Cannot modify a read-only dataset (%1)").arg(Name()));
    // A row never written goes without a write.
    if (const int current = CurrentSlot();
        BeforeWrite && d.info[size_t(current)].status != usInserted)
        BeforeWrite(*this, ukDelete, d.info[size_t(current)].insertedHere);
    if (BeforeDelete)
        BeforeDelete(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    const bool wasEditing = state_ == dsEdit;
    const int row = current_;
    // Read again, because the handlers above may have moved the current row.
    const int slot = CurrentSlot();
    auto &si = d.info[size_t(slot)];
    // Must come before the usInserted test. An insert that has been applied becomes unmodified
    // here, so its delete is logged and written; otherwise the row would vanish here yet remain in
    // the database.
    if (si.logged && Durable(*d_, slot, CurrentTransaction()))
        CommitSlot(slot);
    if (si.status == usInserted) {
        // Never written: the row simply goes.
        RevertSlot(slot);
    } else {
        const auto savedInfo = si;
        const bool hadOriginals = d.originals.count(slot) > 0;
        SaveOriginals(slot);
        si.status = usDeleted;
        if (!si.logged) {
            si.logged = true;
            d.log.push_back(slot);
        }
        si.applied = si.failed = false;
        // The undo restores only the log entry, as a delete leaves the stored values alone.
        if (!cachedUpdates_)
            WriteNow(slot, [&] { UndoLogEntry(d, slot, savedInfo, hadOriginals); });
        // Under cached updates the slot stays in `order`, which lets RevertSlot bring the row
        // back.
        d.visible.erase(std::remove(d.visible.begin(), d.visible.end(), slot), d.visible.end());
    }
    if (wasEditing)
        ClearBuffer();
    state_ = dsBrowse;
    // Deleting the last of three rows (row 2) leaves two, so row 1 becomes current; deleting the
    // only row gives -1.
    current_ = d.visible.empty() ? -1 : std::min(row, int(d.visible.size()) - 1);
    eof_ = d.visible.empty();
    bof_ = current_ <= 0;
    if (!ControlsDisabled())
        emit rowRemoved(row);
    if (wasEditing)
        Emit(&Dataset::stateChanged);
    Emit(&Dataset::scrolled);
    if (AfterDelete)
        AfterDelete(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

// ---- cached updates -------------------------------------------------------------------------

void Dataset::SetCachedUpdates(bool value)
{
    if (cachedUpdates_ == value)
        return;
    // Pending rows would be stranded: ApplyUpdates refuses to run once cached updates are off.
    if (!value && Active() && UpdatesPending())
        throw DatasetError(
            QStringLiteral("%1: apply or cancel the pending updates first").arg(Name()));
    cachedUpdates_ = value;
}

// Rows already applied still count until CommitUpdates or a similar call takes them out of the
// log.
bool Dataset::UpdatesPending() const
{
    return Active() && !d_->log.empty();
}

UpdateStatus Dataset::GetUpdateStatus() const
{
    // The new row's info entry is not marked inserted until Post, so the state has to answer for
    // it.
    if (state_ == dsInsert)
        return usInserted;
    int slot = CurrentSlot();
    return slot < 0 ? usUnmodified : d_->info[size_t(slot)].status;
}

// Writes the pending rows in log order and returns how many failed. A negative `maxErrors` sets no
// limit; 0 rethrows the first failure, 2 the third. Applied rows stay in the log, so they can be
// written again if their transaction is rolled back.
int Dataset::ApplyUpdates(int maxErrors)
{
    Private &d = *d_;
    CheckActive();
    if (!cachedUpdates_)
        throw DatasetError(QStringLiteral("%1: Cached updates are not enabled").arg(Name()));
    CheckBrowseMode();
    failures_.clear();
    int errors = 0;
    BeginApply();
    try {
        // A copy, because a BeforeWrite handler may change the log during the loop; `logged` is
        // tested again for each slot for the same reason.
        const std::vector<int> log = d.log;
        for (int slot : log) {
            auto &si = d.info[size_t(slot)];
            auto now = CurrentTransaction();
            if (!si.logged || Durable(d, slot, now))
                continue;
            UpdateKind kind = KindOf(slot);
            // Outside the inner try on purpose: a refusal is not counted as a row failure and ends
            // the run whatever `maxErrors` is.
            CheckWrite(kind, slot);
            try {
                ApplyRowOf(slot, kind);
                si.applied = true;
                si.failed = false;
                // The token lets Durable see later how this transaction ended. A null token means
                // the write stood on its own.
                d.appliedIn[slot] = CurrentTransaction();
            } catch (const Exception &e) {
                si.failed = true;
                si.applied = false;
                UpdateFailure failure;
                failure.row = RowOfSlot(slot);
                failure.kind = kind;
                failure.message = e.Message();
                if (auto *db = dynamic_cast<const DatabaseError *>(&e))
                    failure.sqlState = db->SqlState();
                failures_.push_back(failure);
                ++errors;
                if (maxErrors >= 0 && errors > maxErrors)
                    throw;
            }
        }
    } catch (...) {
        EndApply();
        throw;
    }
    EndApply();
    return errors;
}

void Dataset::CommitUpdates()
{
    CheckActive();
    // Rows whose last apply failed stay in the log: committing must not lose what was not written.
    const std::vector<int> log = d_->log;
    // CommitSlot erases from the log, hence the copy.
    for (int slot : log)
        if (!d_->info[size_t(slot)].failed)
            CommitSlot(slot);
}

void Dataset::CancelUpdates()
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert)
        Cancel();
    int slot = CurrentSlot();
    const std::vector<int> log = d_->log;
    // Changes are undone newest first. CommitSlot's counterpart RevertSlot also erases from the
    // log, so this walks a copy.
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        RevertSlot(*it);
    failures_.clear();
    AfterRowsChanged();
    // Removed inserts shift the rows, so the old index may name another one. With slots 4, 7, 9,
    // 10 shown and 9 current at row 2, dropping 7 puts 10 at row 2; looking up the remembered slot
    // returns to 9.
    int row = RowOfSlot(slot);
    if (row >= 0)
        current_ = row;
}

void Dataset::RevertRecord()
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert)
        Cancel();
    int slot = CurrentSlot();
    // An open edit was cancelled above, so what is reverted here is a change already posted; a row
    // with none is left alone.
    if (slot < 0 || !d_->info[size_t(slot)].logged)
        return;
    RevertSlot(slot);
    AfterRowsChanged();
}

void Dataset::CommitRecord()
{
    CheckActive();
    const int slot = CurrentSlot();
    // Unlike RevertRecord, this leaves an open edit alone and does nothing.
    if (state_ == dsEdit || state_ == dsInsert || slot < 0 || !d_->info[size_t(slot)].logged)
        return;
    CommitSlot(slot);
    if (!ControlsDisabled())
        emit recordChanged(current_);
}

void Dataset::RevertRow(const Bookmark &bookmark)
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert)
        Cancel();
    const long long slot = bookmark.slot;
    // Slot numbers hold for one opening only, so a bookmark from an earlier one could name a
    // different row. The bookmark also reaches a deleted row, which can no longer be made current.
    if (bookmark.generation != d_->openGeneration || slot < 0 ||
        slot >= static_cast<long long>(d_->info.size()) || !d_->info[size_t(slot)].logged)
        return;
    RevertSlot(int(slot));
    AfterRowsChanged();
    const int row = RowOfSlot(int(slot));
    if (row >= 0)
        current_ = row;
}

void Dataset::RefreshRecord(const std::vector<Variant> &values)
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert)
        Cancel();
    int slot = CurrentSlot();
    if (slot < 0)
        throw DatasetError(QStringLiteral("%1: no current row to refresh").arg(objectName()));
    // Values are matched by position to the data fields in `fieldList_` order, skipping those
    // without storage. Extra values are ignored.
    std::vector<Field *> data;
    for (Field *field : fieldList_)
        if (field->Kind() == FieldKind::Data && field->Storage() >= 0)
            data.push_back(field);
    // Tested before the first store write, so too short a list leaves the row unchanged.
    if (values.size() < data.size())
        throw DatasetError(QStringLiteral("%1: %2 values given for %3 data fields")
                               .arg(objectName())
                               .arg(values.size())
                               .arg(data.size()));
    for (size_t i = 0; i < data.size(); ++i)
        d_->store.Set(slot, data[i]->Storage(), data[i]->Converted(values[i]));
    // The row now holds the database's values: nothing of it is pending any more.
    CommitSlot(slot);
    // CommitSlot does not reset the stamp as RevertSlot does, so it is done here for the new
    // values.
    d_->info[size_t(slot)].calcStamp = 0;
    AfterRowsChanged();
}

// The set of rows changed as a whole: rebuild what is shown and tell the controls.
void Dataset::AfterRowsChanged()
{
    Private &d = *d_;
    // `current_` is an index into the old list, so the slot is taken before the rebuild and looked
    // up after it.
    int slot = CurrentSlot();
    RebuildVisible();
    ++d.calcGeneration;
    int row = RowOfSlot(slot);
    // If the row is gone, the old index is kept within range: with three rows left, 4 becomes 2
    // and -1 becomes 0.
    current_ =
        row >= 0
            ? row
            : (d.visible.empty() ? -1 : std::min(std::max(current_, 0), int(d.visible.size()) - 1));
    eof_ = d.visible.empty();
    bof_ = current_ <= 0;
    Emit(&Dataset::layoutChanged);
    Emit(&Dataset::scrolled);
}

} // namespace vex::platform
