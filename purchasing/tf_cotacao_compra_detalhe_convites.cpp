// How each participant of the purchase process detail form is asked for prices: printed, by
// e-mail with the request attached, or through the suppliers' portal; the slot's sending type box
// and what its send button, payment conditions button and format box show.
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "purchasing/tf_cotacao_compra_detalhe.h"

#include <QComboBox>
#include <QIcon>
#include <QPushButton>
#include <QSignalBlocker>

using namespace vex::platform;

namespace {

// The send button of each sending type, by the box's index.
struct TipoEnvio {
    const char *rotulo;
    const char *dica;
    const char *figura;
    bool condicoes;
    bool formato;
};

const TipoEnvio TiposEnvio[] = {
    {"Imprimir Proposta", "Imprimir a Proposta Compra", "document-print", true, false},
    {"Enviar Proposta", "Enviar por E-mail a Proposta Compra", "mail-send", true, true},
    {"Enviar Convite", "Enviar Convite por E-mail da Proposta Compra", "applications-internet",
     false, false},
};

} // namespace

bool TF_CotacaoCompraDetalhe::UsaProcessoWeb() const
{
    return Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
           Q_Parametros->FieldByName(QStringLiteral("UTILIZA_PROCESSO_WEB"))->AsInteger() != 0;
}

void TF_CotacaoCompraDetalhe::ItensTipoEnvio(int slot)
{
    SlotFornecedor *s = Slot(slot);
    if (!s)
        return;
    const QSignalBlocker bloqueio(s->ComboProposta);
    s->ComboProposta->clear();
    s->ComboProposta->addItems({QStringLiteral("Impresso"), QStringLiteral("E-Mail")});
    if (UsaProcessoWeb())
        s->ComboProposta->addItem(QStringLiteral("Web"));
    s->ComboProposta->setCurrentIndex(-1);
}

void TF_CotacaoCompraDetalhe::ExibeTipoEnvioFornecedor(int slot)
{
    SlotFornecedor *s = Slot(slot);
    if (!s || !s->Q_Fornecedor->Active() || s->Q_Fornecedor->IsEmpty())
        return;
    const QString tipo =
        s->Q_Fornecedor->FieldByName(QStringLiteral("TIPO_ENVIO_PROPOSTA"))->AsString();
    const bool web =
        Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
        Q_Parametros->FieldByName(QStringLiteral("UTILIZA_PROCESSO_WEB"))->AsInteger() == 1;
    int indice = -1;
    if (tipo.startsWith(u'E'))
        indice = 1;
    else if (tipo.startsWith(u'I'))
        indice = 0;
    else if (tipo.startsWith(u'W'))
        indice = web ? 2 : 1;
    if (indice < 0 || indice >= s->ComboProposta->count())
        return;
    {
        const QSignalBlocker bloqueio(s->ComboProposta);
        s->ComboProposta->setCurrentIndex(indice);
    }
    ComboPropostaClick(slot);
}

void TF_CotacaoCompraDetalhe::ComboPropostaClick(int slot)
{
    SlotFornecedor *s = Slot(slot);
    if (!s)
        return;
    const int indice = s->ComboProposta->currentIndex();
    if (indice < 0 || indice > 2)
        return;
    const TipoEnvio &t = TiposEnvio[indice];
    s->btnEnviarProposta->setText(QString::fromUtf8(t.rotulo));
    s->btnEnviarProposta->setToolTip(QString::fromUtf8(t.dica));
    s->btnEnviarProposta->setIcon(QIcon::fromTheme(QString::fromLatin1(t.figura)));
    s->btnCadastroPrazoPagamento->setVisible(t.condicoes);
    s->cmbFormatoAnexo->setVisible(t.formato);
}

void TF_CotacaoCompraDetalhe::LigaConvites(SlotFornecedor &s)
{
    const int n = s.n;
    Connect(s.ComboProposta, &QComboBox::activated, this, [this, n] { ComboPropostaClick(n); });
    Connect(s.cmbFormatoAnexo, &QComboBox::activated, this, [this, n] { ComboPropostaClick(n); });
}
