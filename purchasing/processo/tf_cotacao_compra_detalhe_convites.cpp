// How each participant of the purchase process detail form is asked for prices: the slot's
// sending type box and its buttons, one participant's request, and the invitation of every open
// e-mail or web participant. The requests, reports and e-mails are the invitations module's.
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "purchasing/convite/convite_cotacao.h"
#include "purchasing/convite/tipo_envio_proposta.h"
#include "purchasing/processo/tf_cotacao_compra.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

using namespace vex::platform;

int TF_CotacaoCompraDetalhe::UtilizaProcessoWeb() const
{
    return Q_Parametros->Active() && !Q_Parametros->IsEmpty()
               ? static_cast<int>(
                     Q_Parametros->FieldByName(QStringLiteral("UTILIZA_PROCESSO_WEB"))->AsInteger())
               : 0;
}

void TF_CotacaoCompraDetalhe::ItensTipoEnvio(int slot)
{
    // SlotCriado, not Slot: filling the box is no reason to build the controls of a slot that has
    // not come into view.
    SlotFornecedor *s = SlotCriado(slot);
    if (!s)
        return;
    // A slot without controls only notes that its box is still to be filled; a call on a built
    // slot clears the note and fills the box at once.
    s->tiposEnvioPendentes = !s->Completo();
    if (s->tiposEnvioPendentes)
        return;
    const QSignalBlocker bloqueio(s->ComboProposta);
    s->ComboProposta->clear();
    s->ComboProposta->addItems(::ItensTipoEnvio(UtilizaProcessoWeb()));
    // Qt makes the first item current when items go into an empty box. Setting -1 leaves no type
    // chosen until the participant's stored one is shown.
    s->ComboProposta->setCurrentIndex(-1);
}

void TF_CotacaoCompraDetalhe::ExibeTipoEnvioFornecedor(int slot)
{
    SlotFornecedor *s = SlotCriado(slot);
    if (!s || !s->Completo() || !s->Q_Fornecedor->Active() || s->Q_Fornecedor->IsEmpty())
        return;
    const std::optional<int> indice = IndiceTipoEnvio(
        s->Q_Fornecedor->FieldByName(QStringLiteral("TIPO_ENVIO_PROPOSTA"))->AsString(),
        UtilizaProcessoWeb());
    // A stored type the box doesn't offer leaves the box as it is: with two items in the box, an
    // index of 2 stops here.
    if (!indice || *indice >= s->ComboProposta->count())
        return;
    {
        const QSignalBlocker bloqueio(s->ComboProposta);
        s->ComboProposta->setCurrentIndex(*indice);
    }
    // Setting the index in code does not emit activated, the signal LigaConvites connects, so the
    // buttons of the type are brought up to date by this call.
    ComboPropostaClick(slot);
}

// Slot builds the controls when they are missing, so the box can be read here. Its index is -1
// while no type is chosen and is passed on as such.
void TF_CotacaoCompraDetalhe::ComboPropostaClick(int slot)
{
    if (SlotFornecedor *s = Slot(slot))
        AplicaTipoEnvio(s->ComboProposta->currentIndex(), s->btnEnviarProposta,
                        s->btnCadastroPrazoPagamento, s->cmbFormatoAnexo, &figurasEnvio_);
}

void TF_CotacaoCompraDetalhe::EnviarProposta(int slot)
{
    // A participant is marked invited once its request is sent.
    VerificaDireitoProcesso(ukModify);
    SlotFornecedor *s = Slot(slot);
    auto *lista = qobject_cast<TF_CotacaoCompra *>(parentWidget());
    if (!s || !lista || !s->Q_Fornecedor->Active() || s->Q_Fornecedor->IsEmpty())
        return;
    // The materials row in edit and the rows still pending are written before the request goes
    // out.
    AtualizaDadosMateriais();
    // Marked invited: the panel shows it.
    if (convite_->EnviarProposta(ProcessoDaLista(*lista, UtilizaProcessoWeb()), *s->Q_Fornecedor,
                                 s->ComboProposta->currentIndex(),
                                 s->cmbFormatoAnexo->currentIndex(), LinkDaLista(*lista)))
        Q_FornecedorAfterOpen(*s->Q_Fornecedor);
}

void TF_CotacaoCompraDetalhe::b_EnviarConviteClick()
{
    VerificaDireitoProcesso(ukModify);
    auto *lista = qobject_cast<TF_CotacaoCompra *>(parentWidget());
    if (!lista)
        return;
    AtualizaDadosMateriais();
    // 0 posts every participant in edit, so the rows read below hold no unsaved terms.
    AtualizaDadosFornecedor(0);
    std::vector<ParticipanteConvite> participantes;
    // Every participant's sending type and format, as its slot shows them.
    CompletaTodos();
    // Each slot's boxes are read without asking whether they exist; that holds only because
    // CompletaTodos has just built them. The map gives the participants in slot number order.
    for (auto &[n, s] : slots_)
        participantes.push_back(LeParticipante(*s.Q_Fornecedor, s.ComboProposta->currentIndex(),
                                               s.cmbFormatoAnexo->currentIndex()));
    convite_->EnviarConvites(ProcessoDaLista(*lista, UtilizaProcessoWeb()), participantes,
                             LinkDaLista(*lista));
    // The participants are read again whether or not a request went out, so the slots show what
    // the database now holds.
    OpenQueryFornecedor();
}

void TF_CotacaoCompraDetalhe::LigaConvites(SlotFornecedor &s)
{
    // The handlers keep the slot's number, not the reference, and look the slot up again at each
    // click. Changing the format runs the same handler as changing the sending type.
    const int n = s.n;
    Connect(s.ComboProposta, &QComboBox::activated, this, [this, n] { ComboPropostaClick(n); });
    Connect(s.cmbFormatoAnexo, &QComboBox::activated, this, [this, n] { ComboPropostaClick(n); });
    Connect(s.btnEnviarProposta, &QAbstractButton::clicked, this, [this, n] { EnviarProposta(n); });
}
