// The parameters editor's save and its hour edits.
#include "parameters/tf_parametros_materiais_detalhe.h"

#include "parameters/horas_parametros.h"
#include "parameters/tf_parametros_materiais.h"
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

} // namespace

void TF_Parametros_Materiais_Detalhe::Grava()
{
    PreparaGravacao();
    TF_DetailGrid2::Grava();
}

void TF_Parametros_Materiais_Detalhe::PreparaGravacao()
{
    ExigeAutoTexto(cxSCompraReprovada, edtSCompraR);
    ExigeAutoTexto(cxOrdemCompraR, edtOCompraR);
    // The ranges are committed on their own, before the row.
    GravaFaixas();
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
