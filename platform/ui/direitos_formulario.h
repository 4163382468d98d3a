#pragma once
// The session's rights as a detail form applies them to what it writes. While an entry call of
// the form runs, every write of its datasets goes through its check: without the insert right no
// row is added, without the delete right no row is removed, and without the update right no row
// is changed but those the form itself added; a handler that writes by other means (a server
// call, a statement) asks the same check first. A form that shows an existing row without the
// update right, or that a read-only form opened, is read-only: it refuses every write. A refusal
// tells the user which right is missing and ends the step silently, so that a button enabled by
// mistake still writes nothing.
#include "platform/db/dataset.h"
#include "platform/db/direitos_sessao.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QObject;
class QWidget;

namespace vex::platform {

class EscopoSomenteLeitura;

// The message of a refused write: a read-only form refuses every write as a change.
QString MensagemSemDireito(bool somenteLeitura, UpdateKind kind);
// Shows that message as a warning and ends the step silently.
[[noreturn]] void RecusaSemDireito(bool somenteLeitura, UpdateKind kind);

// The datasets of a form, not those of the forms it owns.
std::vector<Dataset *> ComponentesDataSet(QObject *form);

// Puts a write check on datasets, and gives each its earlier check back when released.
class ProtecaoDataSets {
public:
    ProtecaoDataSets() = default;
    ~ProtecaoDataSets() { Libera(); }
    ProtecaoDataSets(const ProtecaoDataSets &) = delete;
    ProtecaoDataSets &operator=(const ProtecaoDataSets &) = delete;

    void Protege(const std::vector<Dataset *> &datasets, const Dataset::WriteCheck &check);
    void Libera();

private:
    struct Protegido {
        QPointer<Dataset> dataset;
        Dataset::WriteCheck anterior;
    };
    std::vector<Protegido> protegidos_;
};

class DireitosFormulario {
public:
    // What the entry call does with the list's row.
    enum class Entrada { Novo, Altera, Exclui };

    DireitosFormulario();
    ~DireitosFormulario();
    DireitosFormulario(const DireitosFormulario &) = delete;
    DireitosFormulario &operator=(const DireitosFormulario &) = delete;

    // An entry call of `form` starts with the rights read for it: the check goes on the form's
    // datasets and on `extras` (the list's query), and a read-only form starts passing it on to
    // the forms it opens.
    void Inicia(QWidget *form, const DireitosSessao &direitos, Entrada entrada,
                const std::vector<Dataset *> &extras = {});
    // The entry call ended: the datasets get their earlier checks back. The rights stay known.
    void Termina();
    // Puts the check on a dataset the form writes that is not one of its components.
    void Protege(Dataset *dataset);

    // The form shows its row read-only and writes nothing.
    bool SomenteLeitura() const { return somenteLeitura_; }
    // Whether the rights allow writing a row of this kind; `linhaNova`: a row this form added.
    bool Permite(UpdateKind kind, bool linhaNova = false) const;
    // Refuses, telling the user why, what Permite denies.
    void Verifica(UpdateKind kind, bool linhaNova = false) const;
    // When the rights deny a write of this kind, tells the user why and answers true (the caller
    // stops without raising); false when it is allowed.
    bool Recusa(UpdateKind kind) const;

private:
    DireitosSessao direitos_;
    bool somenteLeitura_ = false;
    ProtecaoDataSets datasets_;
    std::unique_ptr<EscopoSomenteLeitura> escopo_;
    QPointer<QWidget> form_;
};

// The rights check as the detail bases of both generations offer it to their forms: every write
// of the form goes through it while an entry call runs, the writes of its datasets (and of the
// list's query) on their own, and a handler that writes otherwise (a list of dependent rows saved
// on its own, a server call, a statement) asks VerificaDireito first. Without the update right
// only the rows the form itself added may change (`linhaNova`); a read-only form writes nothing.
class EdicaoComDireitos {
public:
    bool SomenteLeitura() const { return Direitos.SomenteLeitura(); }
    bool Permite(UpdateKind kind, bool linhaNova = false) const
    {
        return Direitos.Permite(kind, linhaNova);
    }
    // Refuses, telling the user which right is missing, what Permite denies.
    void VerificaDireito(UpdateKind kind, bool linhaNova = false) const
    {
        Direitos.Verifica(kind, linhaNova);
    }
    // Puts the check on a dataset the form writes that is not one of its components.
    void ProtegeDataSet(Dataset *dataset) { Direitos.Protege(dataset); }

protected:
    ~EdicaoComDireitos() = default;
    DireitosFormulario Direitos;
};

// An entry call protected from its start to its end, also when it fails.
class EntradaProtegida {
public:
    EntradaProtegida(DireitosFormulario &direitos, QWidget *form, const DireitosSessao &lidos,
                     DireitosFormulario::Entrada entrada, const std::vector<Dataset *> &extras = {})
        : direitos_(direitos)
    {
        direitos_.Inicia(form, lidos, entrada, extras);
    }
    ~EntradaProtegida() { direitos_.Termina(); }
    EntradaProtegida(const EntradaProtegida &) = delete;
    EntradaProtegida &operator=(const EntradaProtegida &) = delete;

private:
    DireitosFormulario &direitos_;
};

} // namespace vex::platform
