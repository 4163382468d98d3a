// The parameters editor's save and its hour edits.
#include "parameters/tf_parametros_materiais_detalhe.h"

#include "core/routines/sessao_biblioteca.h"
#include "parameters/horas_parametros.h"
#include "parameters/linha_gravada.h"
#include "parameters/tf_parametros_materiais.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/dialog_service.h"

using namespace vex::platform;

namespace {

// A ticked rejection notice needs its auto text.
void ExigeAutoTexto(const DBCheckBox *Caixa, const DBEdit *Edicao)
{
    if (Caixa->isChecked() && Edicao->text().isEmpty()) {
        Dialogs().Warning(QStringLiteral(
            "Ao marcar a opção de envio de notificação, o auto texto se torna obrigatório!"));
        Abort();
    }
}

// The reimbursement codes, the description their lookup fills, and what a missing one says.
struct CodigoRessarcimento {
    const char *coluna;
    const char *descricao;
    const char *mensagem;
};

const CodigoRessarcimento CodigosRessarcimento[] = {
    {"CODIGO_EMPRESA_LOCAL", "DESCRICAO_EMPRESA_LOCAL",
     "É necessário informar a Empresa Local do Ressarcimento!"},
    {"CODIGO_ESPECIE_RESSARCIMENTO", "DESCRICAO_ESPECIE_RESSARC",
     "É necessário informar a Espécie do Ressarcimento!"},
    {"CONTA_CONTABIL", "DESCRICAO_CONTA_CONTABIL",
     "É necessário informar a Conta Contábil do Ressarcimento!"},
    {"ID_ESPECIE_COBRANCA", "DESCRICAO_ESPECIE_COBRANCA",
     "É necessário informar a Espécie Cobrança do Ressarcimento!"},
    {"CODIGO_BANCO", "DESCRICAO_BANCO", "É necessário informar o Banco do Ressarcimento!"},
    {"NUMERO_CONTA_CORRENTE", "DESCRICAO_CONTA_CORRENTE",
     "É necessário informar a Conta Corrente do Ressarcimento!"},
    {"CODIGO_INDICE", "DESCRICAO_MOEDA", "É necessário informar a Moeda do Ressarcimento!"},
};

bool Branco(const Variant &valor)
{
    return valor.IsNullOrEmpty() || valor.AsString().trimmed().isEmpty();
}

} // namespace

void TF_Parametros_Materiais_Detalhe::Grava()
{
    if (const QString recusa = RecusaLinha(); !recusa.isEmpty()) {
        Dialogs().Warning(recusa);
        Abort();
    }
    ExigeAutoTexto(cxSCompraReprovada, edtSCompraR);
    ExigeAutoTexto(cxOrdemCompraR, edtOCompraR);
    // What is checked on the screen alone is checked before the save locks anything.
    ConverteHoraCancelamento();
    ExecutaOnExit();
    VerificaRessarcimento();
    // The ranges and the row are one save: one transaction, which the row's save commits.
    Database &sessao = SessaoBiblioteca();
    if (!sessao.InTransaction())
        sessao.StartTransaction();
    bool faixasGravadas = false;
    try {
        faixasGravadas = GravaFaixas();
        const QString alterada = VerificaLinhaGravada(*MainTable);
        if (!alterada.isEmpty()) {
            Dialogs().Error(alterada);
            Abort();
        }
        GravaTransacao();
    } catch (...) {
        if (sessao.InTransaction())
            sessao.Rollback();
        if (faixasGravadas)
            RetomaFaixas();
        throw;
    }
    if (faixasGravadas)
        ConcluiFaixas();
}

void TF_Parametros_Materiais_Detalhe::VerificaRessarcimento()
{
    Query *linha = lista_->Q_Parametros;
    if (!linha->Active() || Coluna("RESSARCIMENTO_AUTOMATICO").AsString() == QStringLiteral("N"))
        return;
    // The lookup of a code it cannot find tells the user and lets it go; the save does not.
    for (const CodigoRessarcimento &codigo : CodigosRessarcimento) {
        if (Branco(Coluna(codigo.coluna)) || !Branco(Coluna(codigo.descricao)))
            continue;
        Dialogs().Information(QString::fromUtf8(codigo.mensagem));
        AtivaAba(AbaParametros::Ressarcimento);
        FocaColuna(QString::fromLatin1(codigo.coluna), false);
        Abort();
    }
}

void TF_Parametros_Materiais_Detalhe::ConverteHoraCancelamento()
{
    if (DBCheckBox10->isChecked()) {
        edtHoraExecCancelaRequisicoes->UpdateRecord();
        ConverteHora(edtHoraExecCancelaRequisicoes, "HR_EXECUCAO_CANCELAMENTO_REQ");
    }
}

void TF_Parametros_Materiais_Detalhe::ConverteHora(DBEdit *Edicao, const char *Coluna)
{
    Query *linha = lista_->Q_Parametros;
    if (!linha->Active() || (linha->State() != dsEdit && linha->State() != dsInsert))
        return;
    const HoraDigitada hora = LeHoraDigitada(Edicao->displayText());
    Field *campo = linha->FieldByName(QString::fromLatin1(Coluna));
    switch (hora.tipo) {
    case HoraDigitada::Tipo::Vazia:
        if (!campo->IsNull())
            campo->Clear();
        return;
    case HoraDigitada::Tipo::Invalida:
        // Refused rather than stored as midnight or days ahead; the focus stays in the edit.
        Dialogs().Information(MensagemHoraInvalida());
        if (Edicao->isVisible() && Edicao->isEnabled())
            Edicao->setFocus();
        Abort();
    case HoraDigitada::Tipo::Valida:
        if (campo->IsNull() || campo->AsFloat() != hora.fracaoDia)
            campo->SetValue(Variant(hora.fracaoDia));
        return;
    }
}

void TF_Parametros_Materiais_Detalhe::edtHoraExecReservaExit()
{
    ConverteHora(edtHoraExecReserva, "HR_EXECUCAO_RESERVA");
}

void TF_Parametros_Materiais_Detalhe::edtHoraExecCancelaRequisicoesExit()
{
    ConverteHora(edtHoraExecCancelaRequisicoes, "HR_EXECUCAO_CANCELAMENTO_REQ");
}

void TF_Parametros_Materiais_Detalhe::edtHoraPrazoExit()
{
    // The delivery-term hour is stored as its text; an empty one is accepted (and cleared).
    const QString texto = edtHoraPrazo->displayText();
    if (!HoraPrazoEntregaValida(texto)) {
        Dialogs().Information(MensagemHoraInvalida());
        Abort();
    }
    const QString aparado = texto.trimmed();
    if ((aparado.isEmpty() || aparado == QStringLiteral(":")) && Situacao().editando)
        Escreve(QStringLiteral("HR_EXECUCAO_PRAZO_ENTREGA"), Variant());
}
