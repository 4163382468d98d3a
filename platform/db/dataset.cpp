/*
 * Keeps a result set in memory with one current record over it, and offers reading, moving,
 * searching, filtering and bookmarks. InternalOpen fills the row store, whose rows are addressed
 * by slot; order lists the slots, visible holds those the filter lets through, and current_ is a
 * position in visible. Field reads arrive at CurrentValue, which picks the edit buffer, a row set
 * by RecordContext or the current slot, then the store or the cached calculated values. Moves
 * settle a pending edit with CheckBrowseMode before GoTo. Opening, refreshing and refiltering
 * rebuild visible, then tell the controls under one change number.
 */
#include "platform/db/dataset.h"

#include "platform/db/dataset_private.h"
#include "platform/db/errors.h"
#include "platform/db/pg_session.h"


#include <algorithm>

namespace vex::platform {

namespace {

// A field name as the fields are found by: case-folded. Names are almost always plain ASCII,
// folded here without Unicode's tables (a field is looked up by name on every control refresh).
QString FoldedName(const QString &name)
{
    // ArrangeFields and FindField both take their keys from here, so they fold alike. A name
    // without capitals is returned as it is; "idCliente" stops the first loop at index 2 and is
    // folded from there, C (0x43) becoming c (0x63). A character of 0x80 or above, wherever it
    // stands, sends the whole name to toCaseFolded.
    const qsizetype n = name.size();
    const QChar *p = name.constData();
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c >= 0x80)
            return name.toCaseFolded();
        if (c >= u'A' && c <= u'Z')
            break;
    }
    if (i == n)
        return name;
    QString folded = name;
    // data() detaches the copy, so the writes below do not reach the caller's string.
    QChar *q = folded.data();
    for (; i < n; ++i) {
        const char16_t c = q[i].unicode();
        if (c >= 0x80)
            return name.toCaseFolded();
        if (c >= u'A' && c <= u'Z')
            q[i] = QChar(char16_t(c + (u'a' - u'A')));
    }
    return folded;
}

QStringList SplitNames(const QString &names)
{
    // Names are trimmed and blank pieces dropped: "ID; NOME;;" gives ID and NOME. FindRow compares
    // this count with the number of values.
    QStringList list;
    for (const QString &n : names.split(u';', Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            list << n.trimmed();
    return list;
}

// Restores a member on scope exit.
// Points field reads at one stored row (or at the edit buffer) for as long as it lives, and
// puts back the record they addressed before: calculated fields, filters and grid reads use it.
class RecordContext {
public:
    // The former context is saved in the initializer list, before the body overwrites it, so
    // contexts can nest: a filter or calculation started while another row is being read hands
    // that row back when it ends.
    RecordContext(Dataset::Private &d, int slot, bool fromBuffer, std::vector<Variant> *calcTarget)
        : d_(d), inContext_(d.inContext), slot_(d.contextSlot), buffer_(d.contextBuffer),
          target_(d.calcTarget)
    {
        d.inContext = true;
        d.contextSlot = slot;
        d.contextBuffer = fromBuffer;
        // A null target matters as much as a set one: it stops a nested read from landing in the
        // half-filled vector of an outer calculation.
        d.calcTarget = calcTarget;
    }
    // Runs during unwinding too, so a handler that throws does not leave later field reads
    // pointing at its row.
    ~RecordContext()
    {
        d_.inContext = inContext_;
        d_.contextSlot = slot_;
        d_.contextBuffer = buffer_;
        d_.calcTarget = target_;
    }

private:
    Dataset::Private &d_;
    bool inContext_;
    int slot_;
    bool buffer_;
    std::vector<Variant> *target_;
};

// Sets a state for as long as it lives, without telling anyone.
class StateScope {
public:
    StateScope(DataSetState &state, DataSetState value) : state_(state), saved_(state)
    {
        state = value;
    }
    ~StateScope() { state_ = saved_; }

private:
    DataSetState &state_;
    DataSetState saved_;
};

// Numbers the notifications of one whole change for as long as it lives; a change told inside
// another (a handler closing the dataset) has its own number.
class WholeChangeScope {
public:
    explicit WholeChangeScope(unsigned long long &current) : current_(current), saved_(current)
    {
        // One counter serves all datasets, so a number is not shared by changes of two of them. It
        // is incremented before use, which keeps 0 free to mean that no whole change is being
        // told.
        static unsigned long long serial = 0;
        current = ++serial;
    }
    ~WholeChangeScope() { current_ = saved_; }

private:
    unsigned long long &current_;
    unsigned long long saved_;
};

} // namespace

Dataset::Dataset(QObject *parent) : QObject(parent), d_(std::make_unique<Private>()) {}

// Defined here because unique_ptr needs the complete Private to destroy it, and the header only
// declares that type. Destruction does not go through Close: no close events are raised and
// InternalClose is not called.
Dataset::~Dataset() = default;

RowStore &Dataset::Store()
{
    return d_->store;
}

const RowStore &Dataset::Store() const
{
    return d_->store;
}

void Dataset::Emit(void (Dataset::*signal)())
{
    // A signal held back here is dropped, not queued; EnableControls makes up for it by announcing
    // state, layout and position together.
    if (!ControlsDisabled())
        (this->*signal)();
}

// ---- opening --------------------------------------------------------------------------------

void Dataset::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

void Dataset::Open()
{
    if (Active())
        return;
    if (BeforeOpen)
        BeforeOpen(*this);
    Private &d = *d_;
    d.store.Clear();
    // state_ is still dsInactive here, so after a failure it needs no reset: emptying the store
    // and releasing the cursor leave the dataset closed, and the caller gets the original
    // exception.
    try {
        InternalOpen();
    } catch (...) {
        d.store.Clear();
        InternalClose();
        throw;
    }
    const int rows = d.store.RowCount();
    d.info.assign(size_t(rows), {});
    d.order.resize(size_t(rows));
    for (int i = 0; i < rows; ++i)
        d.order[size_t(i)] = i;
    d.log.clear();
    d.originals.clear();
    d.appliedIn.clear();
    d.calc.clear(); // sized when a calculated value is first asked for
    // Must precede the filtering below, which may read calculated fields: a new generation marks
    // values computed for earlier rows as stale, and a new opening number stops old bookmarks from
    // being matched by slot.
    ++d.calcGeneration;
    ++d.openGeneration;
    failures_.clear();
    state_ = dsBrowse;
    modified_ = false;
    // The filter reads fields, which needs the browse state.
    d.visible = d.order;
    if (filtered_) {
        // The accepted slots are gathered apart because the loop is still walking d.visible; the
        // swap comes once the walk is over.
        std::vector<int> kept;
        for (int slot : d.visible)
            if (AcceptsSlot(slot))
                kept.push_back(slot);
        d.visible.swap(kept);
    }
    current_ = d.visible.empty() ? -1 : 0;
    // On opening, Bof is true on the first row, while Eof is true only when no row is visible, so
    // a loop running until Eof does not start on an empty set.
    bof_ = true;
    eof_ = d.visible.empty();
    {
        // The rows, position and flags are final before the first signal, so a control that reads
        // values in its slot sees the finished opening.
        const WholeChangeScope whole(wholeChange_);
        Emit(&Dataset::stateChanged);
        Emit(&Dataset::layoutChanged);
        Emit(&Dataset::scrolled);
    }
    if (AfterOpen)
        AfterOpen(*this);
    // IsEmpty is asked after AfterOpen has run, and it is also true for a closed dataset, so a
    // handler that closes the dataset gets no scroll event.
    if (!IsEmpty() && AfterScroll)
        AfterScroll(*this);
}

void Dataset::Close()
{
    if (!Active())
        return;
    if (BeforeClose)
        BeforeClose(*this);
    DropToClosed();
    if (AfterClose)
        AfterClose(*this);
}

// Shared by Close and by a failed Refresh. It raises no BeforeClose or AfterClose; Close adds
// those around it. All members are reset before the signals go out, so listeners already find the
// dataset inactive.
void Dataset::DropToClosed()
{
    InternalClose();
    Private &d = *d_;
    d.store.Clear();
    d.order.clear();
    d.visible.clear();
    d.info.clear();
    d.log.clear();
    d.originals.clear();
    d.appliedIn.clear();
    d.calc.clear();
    d.buffer.clear();
    d.written.clear();
    d.editSlot = -1;
    state_ = dsInactive;
    current_ = -1;
    eof_ = bof_ = true;
    modified_ = false;
    const WholeChangeScope whole(wholeChange_);
    Emit(&Dataset::stateChanged);
    Emit(&Dataset::layoutChanged);
}

void Dataset::Refresh()
{
    CheckActive();
    // Comes before the UpdatesPending test because settling the edit may post it, and with cached
    // updates that post itself becomes a pending change.
    CheckBrowseMode();
    if (UpdatesPending())
        throw DatasetError(
            QStringLiteral("Cannot refresh %1 while it holds updates not applied").arg(Name()));
    if (BeforeRefresh)
        BeforeRefresh(*this);
    // Taken while the old rows still exist: the bookmark copies the key values, which
    // InternalClose and Clear are about to remove.
    Bookmark mark = GetBookmark();
    int oldRow = current_;
    Private &d = *d_;
    InternalClose();
    d.store.Clear();
    // On failure DropToClosed calls InternalClose a second time, so an override has to accept
    // being called again after it has already released its cursor.
    try {
        InternalOpen();
    } catch (...) {
        // The former rows are gone with the statement that failed: the dataset closes, as a
        // failed opening leaves it, rather than stay open over rows it no longer holds.
        DropToClosed();
        throw;
    }
    const int rows = d.store.RowCount();
    d.appliedIn.clear();
    d.info.assign(size_t(rows), {});
    d.order.resize(size_t(rows));
    for (int i = 0; i < rows; ++i)
        d.order[size_t(i)] = i;
    d.calc.clear(); // sized when a calculated value is first asked for
    ++d.calcGeneration;
    // Has to come before FindBookmarkRow: the bookmark carries the former number, so the row is
    // searched by its key values and not by a slot that may now hold another row.
    ++d.openGeneration;
    RebuildVisible();
    // The old position is the fallback when the row is gone. Standing on row 7 with 5 rows left
    // gives clamp(7, 0, 4) = 4, the last row.
    current_ = d.visible.empty() ? -1 : std::clamp(oldRow, 0, int(d.visible.size()) - 1);
    if (!mark.IsEmpty()) {
        int row = FindBookmarkRow(mark);
        if (row >= 0)
            current_ = row;
    }
    bof_ = current_ <= 0;
    eof_ = d.visible.empty();
    {
        const WholeChangeScope whole(wholeChange_);
        Emit(&Dataset::layoutChanged);
        Emit(&Dataset::scrolled);
    }
    if (AfterRefresh)
        AfterRefresh(*this);
}

void Dataset::CheckActive() const
{
    if (!Active())
        throw DatasetError(
            QStringLiteral("Cannot perform this operation on a closed dataset (%1)").arg(Name()));
}

QString Dataset::Name() const
{
    return objectName().isEmpty() ? QStringLiteral("dataset") : objectName();
}

// ---- fields ---------------------------------------------------------------------------------

Field *Dataset::FindField(const QString &name) const
{
    // The spelling as written is tried first, which spares the folding; another casing falls
    // through to the folded key and reaches the same field.
    if (auto it = d_->byWrittenName.find(name); it != d_->byWrittenName.end())
        return it->second;
    auto it = d_->byName.find(FoldedName(name));
    return it == d_->byName.end() ? nullptr : it->second;
}

Field *Dataset::FieldByName(const QString &name) const
{
    if (Field *f = FindField(name))
        return f;
    throw DatasetError(QStringLiteral("%1: Field '%2' not found").arg(Name(), name));
}

QStringList Dataset::FieldNames() const
{
    QStringList names;
    for (Field *f : fieldList_)
        names << f->FieldName();
    return names;
}

Field *Dataset::AddField(const QString &name, FieldType type, FieldKind kind, int size)
{
    // ArrangeFields renumbers the fields, and the edit buffer and the cached calculated values are
    // addressed by those numbers, so the list must not change over open rows.
    if (Active())
        throw DatasetError(QStringLiteral("Fields can only be added to a closed dataset"));
    if (FindField(name))
        throw DatasetError(QStringLiteral("%1: Duplicate field name '%2'").arg(Name(), name));
    auto field = std::make_unique<Field>(this, name, type, kind);
    field->size_ = size;
    Field *f = field.get();
    d_->owned.push_back(std::move(field));
    // Remembers that the caller asked for this field: DefineColumns drops other data fields when a
    // statement no longer returns them, but raises an error for a declared one.
    d_->declared.insert(f);
    ArrangeFields();
    return f;
}

Field *Dataset::AddLookupField(const QString &name, FieldType type, const QString &keyFields,
                               Dataset *lookupDataSet, const QString &lookupKeyFields,
                               const QString &lookupResultField)
{
    Field *f = AddField(name, type, FieldKind::Lookup);
    f->KeyFields = keyFields;
    f->LookupDataSet = lookupDataSet;
    f->LookupKeyFields = lookupKeyFields;
    f->LookupResultField = lookupResultField;
    if (lookupDataSet) {
        // Looked-up values follow the lookup dataset's rows.
        auto stale = [this] { ++d_->calcGeneration; };
        // Passing this as the context object makes Qt drop the connection when either dataset is
        // destroyed, so the lambda does not outlive what it captures. Raising the generation
        // computes nothing; each row is recomputed when next read.
        connect(lookupDataSet, &Dataset::layoutChanged, this, stale);
        connect(lookupDataSet, &Dataset::recordChanged, this, stale);
    }
    return f;
}

// Data fields first, in their order, then calculated and lookup fields; numbers the latter.
void Dataset::ArrangeFields()
{
    std::stable_partition(d_->owned.begin(), d_->owned.end(),
                          [](const auto &f) { return f->Kind() == FieldKind::Data; });
    fieldList_.clear();
    d_->byName.clear();
    d_->byWrittenName.clear();
    // Index and storage are separate numberings. With data fields ID and NOME followed by
    // calculated TOTAL and lookup CLIENTE, the indexes are 0 to 3, while TOTAL and CLIENTE take
    // storage 0 and 1, their places in a row's vector of calculated values.
    int calcIndex = 0;
    for (auto &f : d_->owned) {
        f->index_ = int(fieldList_.size());
        fieldList_.push_back(f.get());
        const QString key = FoldedName(f->FieldName());
        // When two names fold to the same key the first field keeps it, and the second is left out
        // of the written names too. Otherwise the field found would depend on the casing used by
        // the caller.
        if (d_->byName.emplace(key, f.get()).second)
            d_->byWrittenName.emplace(f->FieldName(), f.get());
        if (f->Kind() != FieldKind::Data)
            f->SetStorage(calcIndex++);
    }
    d_->calcCount = calcIndex;
}

bool Dataset::SameDataFields(const std::vector<ColumnInfo> &columns) const
{
    // The data fields come first, in their columns' order (ArrangeFields).
    const auto &owned = d_->owned;
    // The first field beyond the columns must not be a data field. With 3 columns, owned[3] being
    // a data field means the earlier statement returned more, and that surplus has to be dropped
    // by the full path.
    if (owned.size() < columns.size() ||
        (owned.size() > columns.size() && owned[columns.size()]->Kind() == FieldKind::Data))
        return false;
    for (size_t i = 0; i < columns.size(); ++i)
        if (owned[i]->Kind() != FieldKind::Data || owned[i]->FieldName() != columns[i].name)
            return false;
    return true;
}

void Dataset::DefineColumns(const std::vector<ColumnInfo> &columns)
{
    Private &d = *d_;
    d.newFields.clear();
    if (SameDataFields(columns)) {
        // The statement's columns of the last opening, in their order: the fields stay where
        // they are, found by the same names, and only take their columns' types and storage.
        for (size_t i = 0; i < columns.size(); ++i) {
            const ColumnInfo &c = columns[i];
            Field &field = *d.owned[i];
            field.Redefine(c.type, c.size, c.precision, c.scale);
            field.SetStorage(d.store.AddColumn(StoreKindFor(c.type)));
        }
        return;
    }
    std::vector<std::unique_ptr<Field>> fields;
    std::vector<std::unique_ptr<Field>> old = std::move(d.owned);
    d.owned.clear();
    // The data fields of the earlier opening by name, in their order.
    QHash<QString, std::vector<size_t>> oldByName;
    // Walks backwards so that back() yields the earliest field. Two old fields named ID at 0 and 3
    // are stored as [3, 0]; the first ID column takes field 0 and the second takes field 3, so
    // both keep their order.
    for (size_t i = old.size(); i-- > 0;)
        if (old[i]->Kind() == FieldKind::Data)
            oldByName[FoldedName(old[i]->FieldName())].push_back(i);
    for (const ColumnInfo &c : columns) {
        std::unique_ptr<Field> field;
        if (auto it = oldByName.find(FoldedName(c.name)); it != oldByName.end() && !it->empty()) {
            // Reusing the object keeps pointers to the field valid, along with the events and
            // flags set on it. Moving it out leaves a null in old, which the loop further down
            // skips.
            field = std::move(old[it->back()]);
            it->pop_back();
        }
        // The column's type wins: the values are stored as the server sends them.
        if (!field) {
            field = std::make_unique<Field>(this, c.name, c.type, FieldKind::Data);
            d.newFields.push_back(field.get());
        }
        field->Redefine(c.type, c.size, c.precision, c.scale);
        field->SetStorage(d.store.AddColumn(StoreKindFor(c.type)));
        fields.push_back(std::move(field));
    }
    QString missing;
    for (auto &f : old) {
        if (!f)
            continue;
        if (f->Kind() != FieldKind::Data) {
            fields.push_back(std::move(f));
        } else if (d.declared.count(f.get())) {
            // The error waits until ArrangeFields has run. Throwing here would destroy the fields
            // still held by the local vectors while fieldList_ and the name maps point at them.
            missing = f->FieldName();
            fields.push_back(std::move(f)); // kept so that the dataset stays consistent
        }
        // Fields of an earlier statement that this one does not return are dropped.
    }
    for (auto &f : fields)
        d.owned.push_back(std::move(f));
    // declared holds plain pointers, so those whose field is no longer owned are removed. The test
    // compares addresses only and does not dereference them.
    for (auto it = d.declared.begin(); it != d.declared.end();) {
        bool alive = std::any_of(d.owned.begin(), d.owned.end(),
                                 [&](const auto &f) { return f.get() == *it; });
        it = alive ? std::next(it) : d.declared.erase(it);
    }
    ArrangeFields();
    if (!missing.isEmpty())
        throw DatasetError(QStringLiteral("%1: Field '%2' not found").arg(Name(), missing));
}

const std::vector<Field *> &Dataset::NewFields() const
{
    return d_->newFields;
}

// ---- reading values -------------------------------------------------------------------------

int Dataset::CurrentSlot() const
{
    // Turns a row position into a slot. With slots 0, 1 and 2 and slot 1 filtered out, visible is
    // [0, 2], so row 1 is slot 2. No current record gives -1, which SlotValue reads as Null.
    if (current_ < 0 || current_ >= int(d_->visible.size()))
        return -1;
    return d_->visible[size_t(current_)];
}

int Dataset::FieldIndexOf(const Field *field) const
{
    return field->DataSet() == this ? field->Index() : -1;
}

Variant Dataset::SlotValue(int slot, const Field *field) const
{
    if (slot < 0)
        return Variant();
    if (field->Kind() == FieldKind::Data)
        return d_->store.Get(slot, field->Storage());
    // The cast is there because reading a calculated field may fill its cache; the stored data
    // stays as it was.
    return const_cast<Dataset *>(this)->CalcValue(slot, field->Storage());
}

Variant Dataset::SlotOldValue(int slot, const Field *field) const
{
    if (slot < 0 || field->Kind() != FieldKind::Data)
        return Variant();
    const auto &si = d_->info[size_t(slot)];
    // A row inserted here has no former state, so its old values are Null whatever it holds now.
    if (si.status == usInserted)
        return Variant();
    auto it = d_->originals.find(slot);
    // The saved copy is indexed by storage, not by field index. A row without a saved copy answers
    // with its stored value, so it compares as unchanged.
    if (it != d_->originals.end())
        return it->second[size_t(field->Storage())];
    return d_->store.Get(slot, field->Storage());
}

bool Dataset::SlotFieldChanged(int slot, const Field *field) const
{
    // For an inserted row, having any value counts as a change, and a field left Null does not.
    if (d_->info[size_t(slot)].status == usInserted)
        return !SlotValue(slot, field).IsNull();
    return SlotValue(slot, field) != SlotOldValue(slot, field);
}

Variant Dataset::CurrentValue(const Field *field) const
{
    const Private &d = *d_;
    // The common case first, without calls: a data field of the current row in browse state.
    if (state_ == dsBrowse && !d.inContext && field->Kind() == FieldKind::Data &&
        field->DataSet() == this) {
        if (current_ < 0 || current_ >= int(d.visible.size()))
            return Variant();
        return d.store.Get(d.visible[size_t(current_)], field->Storage());
    }
    if (!Active())
        return Variant();
    int index = FieldIndexOf(field);
    if (index < 0)
        throw DatasetError(QStringLiteral("%1: field '%2' belongs to another dataset")
                               .arg(Name(), field->FieldName()));
    if (d.inContext) {
        // While a row is being calculated, its calculated fields are read from the vector being
        // filled. Asking CalcValue instead would start the same calculation again without end.
        if (field->Kind() != FieldKind::Data && d.calcTarget)
            return (*d.calcTarget)[size_t(field->Storage())];
        // The buffer is indexed by field index and covers calculated fields too, unlike
        // calcTarget, which is indexed by their storage.
        if (d.contextBuffer)
            return d.buffer[size_t(index)];
        return SlotValue(d.contextSlot, field);
    }
    if (state_ == dsEdit || state_ == dsInsert)
        return d.buffer[size_t(index)];
    return SlotValue(CurrentSlot(), field);
}

Variant Dataset::OriginalValue(const Field *field) const
{
    if (!Active())
        return Variant();
    if (d_->inContext)
        return SlotOldValue(d_->contextSlot, field);
    if (state_ == dsInsert)
        return Variant();
    return SlotOldValue(CurrentSlot(), field);
}

bool Dataset::FieldModified(const Field *field) const
{
    if (state_ != dsEdit && state_ != dsInsert)
        return false;
    int index = FieldIndexOf(field);
    return index >= 0 && d_->written[size_t(index)];
}

Variant Dataset::ValueAt(int row, const Field *field) const
{
    const Private &d = *d_;
    if (!Active() || row < 0 || row >= int(d.visible.size()))
        return Variant();
    if (FieldIndexOf(field) < 0)
        throw DatasetError(QStringLiteral("%1: field '%2' belongs to another dataset")
                               .arg(Name(), field->FieldName()));
    // The row being edited shows its unposted values, so FindRow and Lookup also see them. Inside
    // a record context the stored row is read instead.
    if (row == current_ && (state_ == dsEdit || state_ == dsInsert) && !d.inContext)
        return d.buffer[size_t(FieldIndexOf(field))];
    return SlotValue(d.visible[size_t(row)], field);
}

void Dataset::WithRecord(int row, const std::function<void()> &read) const
{
    Private &d = *d_;
    // A row out of range still runs the callback, with field reads left as they were, so the
    // caller can count on read being called.
    if (!Active() || row < 0 || row >= int(d.visible.size())) {
        read();
        return;
    }
    RecordContext context(d, d.visible[size_t(row)],
                          row == current_ && (state_ == dsEdit || state_ == dsInsert), nullptr);
    read();
}

bool Dataset::RowInsertedHere() const
{
    if (state_ == dsInsert)
        return true;
    const int slot = CurrentSlot();
    return slot >= 0 && d_->info[size_t(slot)].insertedHere;
}

unsigned long long Dataset::OpenGeneration() const
{
    return d_->openGeneration;
}

UpdateStatus Dataset::UpdateStatusAt(int row) const
{
    if (!Active() || row < 0 || row >= int(d_->visible.size()))
        return usUnmodified;
    return d_->info[size_t(d_->visible[size_t(row)])].status;
}

// Computes the calculated and lookup fields of a stored row (or of the edit buffer).
void Dataset::ComputeCalc(int slot, bool fromBuffer, std::vector<Variant> &out)
{
    Private &d = *d_;
    out.assign(size_t(d.calcCount), Variant());
    RecordContext context(d, slot, fromBuffer, &out);
    // Saves the state without changing it yet; the assignment to dsCalcFields below is undone when
    // the scope ends, even if OnCalcFields throws.
    StateScope state(state_, state_);
    // Lookups are filled in field order and before OnCalcFields. A lookup key may therefore name
    // an earlier lookup field, and the handler can use or replace the looked-up values; a key
    // naming a later one still reads Null.
    for (Field *f : fieldList_) {
        if (f->Kind() != FieldKind::Lookup || !f->LookupDataSet)
            continue;
        std::vector<Variant> keys;
        for (const QString &k : SplitNames(f->KeyFields))
            keys.push_back(CurrentValue(FieldByName(k)));
        out[size_t(f->Storage())] =
            f->LookupDataSet->Lookup(f->LookupKeyFields, keys, f->LookupResultField);
    }
    if (OnCalcFields) {
        state_ = dsCalcFields;
        OnCalcFields(*this);
    }
}

Variant Dataset::CalcValue(int slot, int calcIndex)
{
    Private &d = *d_;
    auto &si = d.info[size_t(slot)];
    // The cache grows on the first calculated read after an opening, so datasets without such
    // reads do not pay for it.
    if (d.calc.size() <= size_t(slot))
        d.calc.resize(size_t(d.store.RowCount()));
    auto &values = d.calc[size_t(slot)];
    // A row stamped 7 is served from the cache while the generation is 7; after a change in a
    // lookup dataset raises it to 8, the next read computes the row again. The size test catches
    // rows that were never computed.
    if (si.calcStamp != d.calcGeneration || int(values.size()) != d.calcCount) {
        ComputeCalc(slot, false, values);
        // Stamped only after the calculation succeeds, so a handler that throws has the row
        // computed again at the next read.
        si.calcStamp = d.calcGeneration;
    }
    return values[size_t(calcIndex)];
}

void Dataset::RecalcBuffer()
{
    Private &d = *d_;
    if (d.calcCount == 0)
        return;
    // Computed into a vector apart and copied afterwards, so an exception leaves the buffer's
    // former calculated values whole.
    std::vector<Variant> out;
    ComputeCalc(d.editSlot, true, out);
    for (Field *f : fieldList_)
        if (f->Kind() != FieldKind::Data)
            d.buffer[size_t(FieldIndexOf(f))] = out[size_t(f->Storage())];
}

// ---- navigation -----------------------------------------------------------------------------

int Dataset::RecNo() const
{
    return current_ < 0 ? 0 : current_ + 1;
}

int Dataset::RecordCount() const
{
    return Active() ? int(d_->visible.size()) : 0;
}

void Dataset::First()
{
    CheckActive();
    CheckBrowseMode();
    GoTo(d_->visible.empty() ? -1 : 0);
    // GoTo does not touch the flags, so each caller sets them after the move by its own rule.
    bof_ = true;
    eof_ = d_->visible.empty();
}

void Dataset::Last()
{
    CheckActive();
    CheckBrowseMode();
    GoTo(int(d_->visible.size()) - 1);
    eof_ = true;
    bof_ = d_->visible.empty();
}

void Dataset::Next()
{
    MoveBy(1);
}

void Dataset::Prior()
{
    MoveBy(-1);
}

int Dataset::MoveBy(int distance)
{
    CheckActive();
    CheckBrowseMode();
    // Counted after CheckBrowseMode, because posting or cancelling an edit can change the visible
    // rows.
    const int count = int(d_->visible.size());
    if (count == 0) {
        eof_ = bof_ = true;
        return 0;
    }
    int target = std::clamp(current_ + distance, 0, count - 1);
    int moved = target - current_;
    GoTo(target);
    // A flag is raised only when the move was cut short. Of 10 rows, standing on 8, MoveBy(1)
    // reaches 9 with Eof false; another MoveBy(1) moves 0 of 1 and sets Eof. A loop until Eof thus
    // handles the last row before it ends.
    eof_ = distance > 0 && moved < distance;
    bof_ = distance < 0 && moved > distance;
    return moved;
}

void Dataset::MoveTo(int row)
{
    CheckActive();
    CheckBrowseMode();
    const int count = int(d_->visible.size());
    if (count == 0)
        return;
    // A position out of range goes to the nearest row, and both flags are cleared even when that
    // is the first or last row.
    GoTo(std::clamp(row, 0, count - 1));
    eof_ = bof_ = false;
}

// Moves the current record with the scroll events.
void Dataset::GoTo(int row)
{
    // Staying on the same row raises no scroll event and sends no signal.
    if (row == current_) {
        return;
    }
    if (BeforeScroll)
        BeforeScroll(*this);
    // Changed only after BeforeScroll, whose handler still reads the row being left and can
    // prevent the move by throwing.
    current_ = row;
    Emit(&Dataset::scrolled);
    if (AfterScroll)
        AfterScroll(*this);
}

int Dataset::RowOfSlot(int slot) const
{
    auto it = std::find(d_->visible.begin(), d_->visible.end(), slot);
    return it == d_->visible.end() ? -1 : int(it - d_->visible.begin());
}

// ---- searching ------------------------------------------------------------------------------

bool Dataset::ValuesMatch(const Field *field, const Variant &value, const Variant &wanted,
                          LocateOptions options)
{
    // Null and empty are one and the same as a search value: looking for either finds rows holding
    // either. The Null test that follows therefore concerns only a real wanted value.
    if (wanted.IsNullOrEmpty())
        return value.IsNullOrEmpty();
    if (value.IsNull())
        return false;
    bool textual = field->DataType() == FieldType::String || field->DataType() == FieldType::Memo;
    // Either option makes other types compare as text too, so a partial key of 12 matches the
    // number 123.
    if (textual || (options & (loCaseInsensitive | loPartialKey))) {
        QString have = value.AsString(), want = wanted.AsString();
        Qt::CaseSensitivity cs =
            (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (options & loPartialKey)
            return have.startsWith(want, cs);
        return have.compare(want, cs) == 0;
    }
    // The wanted value is converted to the field's type first, so that both sides compare as one
    // type. One that cannot be converted, such as letters for a number, matches no row instead of
    // failing the search.
    try {
        return value == field->Converted(wanted);
    } catch (const ConvertError &) {
        return false;
    }
}

int Dataset::FindRow(const QString &keyFields, const std::vector<Variant> &values,
                     LocateOptions options) const
{
    if (!Active())
        return -1;
    QStringList names = SplitNames(keyFields);
    if (names.size() != int(values.size()))
        throw DatasetError(QStringLiteral("%1: %2 key fields but %3 values")
                               .arg(Name())
                               .arg(names.size())
                               .arg(values.size()));
    std::vector<Field *> fields;
    for (const QString &n : names)
        fields.push_back(FieldByName(n));
    for (int row = 0; row < int(d_->visible.size()); ++row) {
        bool all = true;
        // Stops at the first key that differs, so later key fields are not read for that row.
        for (size_t k = 0; k < fields.size() && all; ++k)
            all = ValuesMatch(fields[k], ValueAt(row, fields[k]), values[k], options);
        if (all)
            return row;
    }
    return -1;
}

bool Dataset::Locate(const QString &keyFields, const Variant &value, LocateOptions options)
{
    return Locate(keyFields, std::vector<Variant>{value}, options);
}

bool Dataset::Locate(const QString &keyFields, const std::vector<Variant> &values,
                     LocateOptions options)
{
    CheckActive();
    CheckBrowseMode();
    int row = FindRow(keyFields, values, options);
    // A failed search leaves the position and both flags alone, though a pending edit has already
    // been settled by CheckBrowseMode.
    if (row < 0)
        return false;
    GoTo(row);
    eof_ = bof_ = false;
    return true;
}

Variant Dataset::Lookup(const QString &keyFields, const std::vector<Variant> &values,
                        const QString &resultField) const
{
    int row = FindRow(keyFields, values, 0);
    if (row < 0)
        return Variant();
    return ValueAt(row, FieldByName(resultField));
}

// ---- filtering ------------------------------------------------------------------------------

void Dataset::SetFilter(const QString &text)
{
    // Parsed before any member changes, so an exception from Parse leaves both the former filter
    // and its text in place.
    d_->filter = text.trimmed().isEmpty() ? nullptr : FilterExpression::Parse(text);
    filterText_ = text;
    if (Active() && filtered_)
        ApplyFilterChange();
}

void Dataset::SetFiltered(bool filtered)
{
    if (filtered_ == filtered)
        return;
    filtered_ = filtered;
    if (Active())
        ApplyFilterChange();
}

void Dataset::ApplyFilterChange()
{
    // The edit is settled first because the row being edited may not pass the new filter. The
    // position is not kept: the dataset goes to the first visible row.
    CheckBrowseMode();
    RebuildVisible();
    current_ = d_->visible.empty() ? -1 : 0;
    bof_ = true;
    eof_ = d_->visible.empty();
    {
        const WholeChangeScope whole(wholeChange_);
        Emit(&Dataset::layoutChanged);
        Emit(&Dataset::scrolled);
    }
    if (!IsEmpty() && AfterScroll)
        AfterScroll(*this);
}

bool Dataset::AcceptsSlot(int slot)
{
    if (!filtered_)
        return true;
    Private &d = *d_;
    if (!d.filter && !OnFilterRecord)
        return true;
    // Sends the handler's field reads to the candidate slot, since it is not the current record
    // and may not be in visible yet.
    RecordContext context(d, slot, false, nullptr);
    StateScope state(state_, dsFilter);
    // The filter text is evaluated first, and OnFilterRecord is asked only about rows that pass
    // it; both must accept.
    if (d.filter) {
        auto read = [&](const QString &name) { return SlotValue(slot, FieldByName(name)); };
        if (!d.filter->Evaluate(read, FilterCaseInsensitive))
            return false;
    }
    return !OnFilterRecord || OnFilterRecord(*this);
}

void Dataset::RebuildVisible()
{
    Private &d = *d_;
    // Leaves current_ as it was, so callers have to set it again afterwards. Rows marked deleted
    // stay in order but do not reach visible.
    d.visible.clear();
    d.visible.reserve(d.order.size());
    for (int slot : d.order)
        if (d.info[size_t(slot)].status != usDeleted && AcceptsSlot(slot))
            d.visible.push_back(slot);
}

// ---- bookmarks ------------------------------------------------------------------------------

QStringList Dataset::KeyFieldNames() const
{
    QStringList names;
    for (Field *f : fieldList_)
        if (f->Kind() == FieldKind::Data && (f->GetProviderFlags() & pfInKey))
            names << f->FieldName();
    return names;
}

Bookmark Dataset::GetBookmark() const
{
    Bookmark b;
    int slot = CurrentSlot();
    if (!Active() || slot < 0)
        return b;
    b.generation = d_->openGeneration;
    b.slot = slot;
    QStringList keys = KeyFieldNames();
    // Without key fields the row is identified by all its data fields except blobs, so of two
    // identical rows a search after re-opening finds the first.
    if (keys.isEmpty())
        for (Field *f : fieldList_)
            if (f->Kind() == FieldKind::Data && !f->IsBlob())
                keys << f->FieldName();
    for (const QString &k : keys) {
        b.keyNames.push_back(k);
        // Reads the stored row, not the edit buffer, so values typed but not posted are not part
        // of the bookmark.
        b.keyValues.push_back(SlotValue(slot, FieldByName(k)));
    }
    return b;
}

int Dataset::FindBookmarkRow(const Bookmark &bookmark) const
{
    if (bookmark.IsEmpty() || !Active())
        return -1;
    // A slot names the same row only within one opening. If the slot is not visible, the search
    // goes on by key values.
    if (bookmark.generation == d_->openGeneration) {
        int row = RowOfSlot(int(bookmark.slot));
        if (row >= 0)
            return row;
    }
    if (bookmark.keyNames.empty())
        return -1;
    // FindRow would throw on an unknown field; checking first lets BookmarkValid answer false when
    // the columns have changed.
    for (const QString &k : bookmark.keyNames)
        if (!FindField(k))
            return -1;
    return FindRow(QStringList(bookmark.keyNames.begin(), bookmark.keyNames.end()).join(u';'),
                   bookmark.keyValues, 0);
}

bool Dataset::BookmarkValid(const Bookmark &bookmark) const
{
    return FindBookmarkRow(bookmark) >= 0;
}

void Dataset::GotoBookmark(const Bookmark &bookmark)
{
    CheckActive();
    CheckBrowseMode();
    int row = FindBookmarkRow(bookmark);
    if (row < 0)
        throw DatasetError(QStringLiteral("%1: Record not found").arg(Name()));
    GoTo(row);
    eof_ = bof_ = false;
}

size_t Dataset::MemoryUsage() const
{
    const Private &d = *d_;
    // Counts allocated capacity, not used elements. For the calculated cache only the vector
    // objects themselves are counted, not the values they hold.
    return d.store.MemoryUsage() + d.order.capacity() * sizeof(int) +
           d.visible.capacity() * sizeof(int) + d.info.capacity() * sizeof(Private::SlotInfo) +
           d.calc.capacity() * sizeof(std::vector<Variant>);
}

// ---- controls -------------------------------------------------------------------------------

void Dataset::DisableControls()
{
    ++controlsDisabled_;
}

void Dataset::EnableControls()
{
    // Calls nest, and only the one that brings the count back to 0 speaks; a surplus call does
    // nothing. All three signals go out since those raised meanwhile were dropped, and they share
    // one number so that a control may follow just one.
    if (controlsDisabled_ > 0 && --controlsDisabled_ == 0) {
        const WholeChangeScope whole(wholeChange_);
        emit stateChanged();
        emit layoutChanged();
        emit scrolled();
    }
}

} // namespace vex::platform
