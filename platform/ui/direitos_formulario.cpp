/*
 * Enforces insert, update and delete rights on a form's datasets by swapping their BeforeWrite
 * callback between Inicia and Termina. Inicia gathers the form's datasets and the extras,
 * remembers each earlier callback and installs one that calls Verifica; Termina puts the earlier
 * ones back. When Permite says no, Verifica does not return, while Recusa only warns and answers
 * true so that its caller can stop by itself. Both rest on direitos_ and somenteLeitura_, which
 * Termina leaves as they were.
 */
#include "platform/ui/direitos_formulario.h"

#include "platform/db/errors.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/form.h"
#include "platform/ui/somente_leitura.h"

#include <QCoreApplication>

namespace vex::platform {

namespace {

void DataSetsDe(const QObject *pai, std::vector<Dataset *> &lista)
{
    // A nested Form is skipped with everything it owns; a dataset that is found is still searched
    // for datasets among its own children.
    for (QObject *filho : pai->children()) {
        if (qobject_cast<Form *>(filho))
            continue;
        if (auto *dataset = qobject_cast<Dataset *>(filho))
            lista.push_back(dataset);
        DataSetsDe(filho, lista);
    }
}

} // namespace

QString MensagemSemDireito(bool somenteLeitura, UpdateKind kind)
{
    const char *texto = "Usuário sem permissão para alterar registros.";
    if (!somenteLeitura && kind == ukInsert)
        texto = "Usuário sem permissão para incluir registros.";
    else if (!somenteLeitura && kind == ukDelete)
        texto = "Usuário sem permissão para excluir registros.";
    // The chosen Portuguese text is also the translation key in this context, so rewording it
    // detaches its existing translations.
    return QCoreApplication::translate("vex::platform::DireitosFormulario", texto);
}

void RecusaSemDireito(bool somenteLeitura, UpdateKind kind)
{
    Dialogs().Warning(MensagemSemDireito(somenteLeitura, kind));
    Abort();
}

std::vector<Dataset *> ComponentesDataSet(QObject *form)
{
    std::vector<Dataset *> lista;
    DataSetsDe(form, lista);
    return lista;
}

void ProtecaoDataSets::Protege(const std::vector<Dataset *> &datasets,
                               const Dataset::WriteCheck &check)
{
    for (Dataset *dataset : datasets) {
        if (!dataset)
            continue;
        bool protegido = false;
        // A dataset that arrives twice, say as a component and again in the extras, keeps one
        // entry and the check it got first.
        for (const Protegido &p : protegidos_)
            protegido = protegido || p.dataset == dataset;
        if (protegido)
            continue;
        protegidos_.push_back({dataset, dataset->BeforeWrite});
        dataset->BeforeWrite = check;
    }
}

void ProtecaoDataSets::Libera()
{
    // In reverse, so that a dataset protected twice gets its first check back.
    for (auto it = protegidos_.rbegin(); it != protegidos_.rend(); ++it)
        if (it->dataset)
            it->dataset->BeforeWrite = it->anterior;
    protegidos_.clear();
}

DireitosFormulario::DireitosFormulario() = default;
DireitosFormulario::~DireitosFormulario() = default;

void DireitosFormulario::Inicia(QWidget *form, const DireitosSessao &direitos, Entrada entrada,
                                const std::vector<Dataset *> &extras)
{
    // An entry still open is ended first, so its checks are given back before new ones are saved
    // and its escopo_ is gone before Ativo() is asked.
    Termina();
    direitos_ = direitos;
    // NO_Update alone makes only an Altera entry read-only: with Novo the form must still be able
    // to fill in the row it inserts.
    somenteLeitura_ =
        EscopoSomenteLeitura::Ativo() || (entrada == Entrada::Altera && direitos.NO_Update);
    std::vector<Dataset *> datasets = ComponentesDataSet(form);
    datasets.insert(datasets.end(), extras.begin(), extras.end());
    // The callback holds this, so the object must stay in place while the datasets carry it;
    // destroying datasets_ releases them.
    datasets_.Protege(datasets, [this](Dataset &, UpdateKind kind, bool linhaNova) {
        Verifica(kind, linhaNova);
    });
    if (somenteLeitura_ && entrada == Entrada::Altera)
        escopo_ = std::make_unique<EscopoSomenteLeitura>(form);
    // The form shows itself read-only in this call; a read-only form around it leaves it alone.
    form_ = form;
    MarcaSomenteLeituraPropria(form, true);
}

void DireitosFormulario::Termina()
{
    escopo_.reset();
    datasets_.Libera();
    // form_ turns null if the form is destroyed during the entry, and a second call finds nothing
    // left to undo.
    if (form_)
        MarcaSomenteLeituraPropria(form_, false);
    form_ = nullptr;
}

void DireitosFormulario::Protege(Dataset *dataset)
{
    datasets_.Protege({dataset}, [this](Dataset &, UpdateKind kind, bool linhaNova) {
        Verifica(kind, linhaNova);
    });
}

bool DireitosFormulario::Permite(UpdateKind kind, bool linhaNova) const
{
    // Read-only wins over everything, even over rows the form added.
    if (somenteLeitura_)
        return false;
    // A row the form itself added may still change or go: it is part of what it inserts.
    return direitos_.Permite(kind) || (kind != ukInsert && linhaNova);
}

void DireitosFormulario::Verifica(UpdateKind kind, bool linhaNova) const
{
    if (!Permite(kind, linhaNova))
        RecusaSemDireito(somenteLeitura_, kind);
}

bool DireitosFormulario::Recusa(UpdateKind kind) const
{
    if (Permite(kind))
        return false;
    Dialogs().Warning(MensagemSemDireito(somenteLeitura_, kind));
    return true;
}

} // namespace vex::platform
