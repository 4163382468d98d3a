/*
 * Takes, compares and restores the values of a dataset row, and checks a row against its stored
 * copy before a save. The value lists carry no field names: ValoresDaLinha fills them and
 * LinhaDifere and VoltaLinha read them by position, so a list is good only for the same dataset
 * with the same fields. GravaLinhaVerificada runs the caller's check inside the save's
 * transaction, where VerificaLinhaGravada can roll back and abort.
 */
#include "directorder/ordem/linha_ordem.h"

#include "core_xe/bases/tcf_detail_grid_xe.h"
#include "core_xe/shell/tglobal_library.h"
#include "platform/db/cached_save.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dialog_service.h"

using namespace vex::platform;

std::vector<Variant> ValoresDaLinha(const Dataset &Tabela)
{
    std::vector<Variant> valores;
    for (const Field *f : Tabela.Fields())
        if (f->Kind() == FieldKind::Data)
            valores.push_back(f->Value());
    return valores;
}

// The index moves only on Data fields: with A, a calculated field and B, the list is [A, B] and B
// is compared with position 1. A list that is too short counts as different.
bool LinhaDifere(const Dataset &Tabela, const std::vector<Variant> &Valores)
{
    size_t i = 0;
    for (const Field *f : Tabela.Fields()) {
        if (f->Kind() != FieldKind::Data)
            continue;
        if (i >= Valores.size() || !MesmoValor(f->Value(), Valores[i]))
            return true;
        ++i;
    }
    return false;
}

bool DescartaNovaIntocada(TCF_DetailGridXE &Form, const std::vector<Variant> &Padroes)
{
    Query *tabela = Form.MainTable;
    if (!tabela || tabela->State() != dsInsert || Padroes.empty())
        return false;
    // Run before the comparison, since the exit handling may still change the row.
    Form.ExecutaOnExit();
    if (LinhaDifere(*tabela, Padroes))
        return false;
    tabela->Cancel();
    return true;
}

// Only the values that differ are set again, so the fields left pending are the ones the user had
// changed; with no difference the row is not put in edit here.
void VoltaLinha(Query &Tabela, bool Editando, const std::vector<Variant> &Valores)
{
    // A row never stored has no stored state to go back to: it only takes its values again.
    if (Tabela.State() != dsInsert && Tabela.GetUpdateStatus() != usInserted)
        Tabela.RevertRow(Tabela.GetBookmark());
    size_t i = 0;
    for (Field *f : Tabela.Fields()) {
        if (f->Kind() != FieldKind::Data || i >= Valores.size())
            continue;
        const Variant &valor = Valores[i++];
        if (MesmoValor(f->Value(), valor))
            continue;
        if (Tabela.State() == dsBrowse)
            Tabela.Edit();
        f->SetValue(valor);
    }
    if (Editando && Tabela.State() == dsBrowse)
        Tabela.Edit();
}

// A conflict needs a field changed here and stored with a third value: from 10 to 12 here, a
// stored 15 conflicts, while a stored 10 or 12 does not.
bool AlteradaPorOutro(const Dataset &Tabela, const Dataset &Gravada)
{
    for (const Field *campo : Tabela.Fields()) {
        if (campo->Kind() != FieldKind::Data || !(campo->GetProviderFlags() & pfInUpdate) ||
            MesmoValor(campo->Value(), campo->OldValue()))
            continue;
        const Field *guardado = Gravada.FindField(campo->FieldName());
        if (guardado && !MesmoValor(guardado->Value(), campo->OldValue()) &&
            !MesmoValor(guardado->Value(), campo->Value()))
            return true;
    }
    return false;
}

// `Sql` must select the row by the parameter ID; no row means it was deleted.
void VerificaLinhaGravada(const Dataset &Tabela, const QString &Sql, const Variant &Id,
                          const QString &Excluida, const QString &Alterada)
{
    auto gravada = NovaQueryXE(Sql);
    gravada->ParamByName(QStringLiteral("ID")).SetValue(Id);
    gravada->Open();
    const QString motivo = gravada->IsEmpty()                   ? Excluida
                           : AlteradaPorOutro(Tabela, *gravada) ? Alterada
                                                                : QString();
    if (motivo.isEmpty())
        return;
    ConexaoXE().Rollback();
    Dialogs().Error(motivo);
    Abort();
}

void GravaLinhaVerificada(Query &Tabela, const std::function<void()> &Verifica)
{
    ApplyInTransaction(
        Tabela,
        [&] {
            // Posted before the check, so `Verifica` sees the row with the values typed last.
            if (Tabela.State() == dsEdit || Tabela.State() == dsInsert)
                Tabela.Post();
            Verifica();
        },
        nullptr,
        [&] {
            // The user keeps what was typed, and the change stays pending for the next try.
            if (Tabela.State() == dsBrowse && !Tabela.IsEmpty())
                Tabela.Edit();
        });
}
