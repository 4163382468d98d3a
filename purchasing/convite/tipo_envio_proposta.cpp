/*
 * Keeps the ways of sending a request in one table and derives from it the items of the sending
 * type box, the index for a stored type, and the look of the detail form's controls. The item
 * index links them all: IndiceTipoEnvio turns a stored letter into it, and AplicaTipoEnvio looks
 * up its row to set texts, picture and visibility.
 */
#include "purchasing/convite/tipo_envio_proposta.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QStyle>
#include <QVariant>

#include <array>

namespace {

// Rows must stay in the order of the te... constants, because ItensTipoEnvio uses these as
// positions in the array.
const std::array<TipoEnvioProposta, 3> Tipos = {{
    {teImpresso, "Impresso", u'I', "Imprimir Proposta", "Imprimir a Proposta Compra", true, false},
    {teEmail, "E-Mail", u'E', "Enviar Proposta", "Enviar por E-mail a Proposta Compra", true, true},
    {teWeb, "Web", u'W', "Enviar Convite", "Enviar Convite por E-mail da Proposta Compra", false,
     false},
}};

// The send button's picture: a printer, a letter or the network.
QIcon Figura(int indice)
{
    QStyle *estilo = QApplication::style();
    switch (indice) {
    case teImpresso:
        return estilo->standardIcon(QStyle::SP_FileDialogDetailedView);
    case teEmail:
        return estilo->standardIcon(QStyle::SP_FileIcon);
    default:
        return estilo->standardIcon(QStyle::SP_DriveNetIcon);
    }
}

} // namespace

// Each picture is requested from the style once and then reused. The :: is needed to reach the
// free function; without it this method would call itself.
QIcon FigurasTipoEnvio::Figura(int indice)
{
    QIcon &figura = figuras_.at(std::size_t(indice));
    if (figura.isNull())
        figura = ::Figura(indice);
    return figura;
}

// Gives null for an index outside the table, such as the -1 of a combo box with nothing selected.
// The row is static and must not be freed.
const TipoEnvioProposta *TipoEnvioDoIndice(int indice)
{
    for (const TipoEnvioProposta &tipo : Tipos) {
        if (tipo.indice == indice)
            return &tipo;
    }
    return nullptr;
}

// Web comes last, so leaving it out does not shift the other indexes.
QStringList ItensTipoEnvio(int utilizaProcessoWeb)
{
    QStringList itens{QString::fromUtf8(Tipos[teImpresso].item),
                      QString::fromUtf8(Tipos[teEmail].item)};
    if (utilizaProcessoWeb != 0)
        itens << QString::fromUtf8(Tipos[teWeb].item);
    return itens;
}

QStringList ItensTipoEnvioModelo()
{
    return {QStringLiteral("Fax"), QStringLiteral("E-Mail"), QStringLiteral("Web")};
}

// Looks only at the first letter, in upper case. With the web switch at 0, 'W' falls back to
// e-mail, as the box then has no Web item. Empty or unknown text gives no index.
std::optional<int> IndiceTipoEnvio(const QString &tipoEnvioProposta, int utilizaProcessoWeb)
{
    if (tipoEnvioProposta.startsWith(u'E'))
        return teEmail;
    if (tipoEnvioProposta.startsWith(u'I'))
        return teImpresso;
    if (tipoEnvioProposta.startsWith(u'W'))
        return utilizaProcessoWeb == 1 ? teWeb : teEmail;
    return std::nullopt;
}

QStringList ItensFormatoAnexo()
{
    return {QStringLiteral("PDF"), QStringLiteral("Excel")};
}

// Any control may be null and is then skipped; an unknown index changes nothing.
void AplicaTipoEnvio(int indice, QPushButton *btnEnviarProposta,
                     QPushButton *btnCadastroPrazoPagamento, QComboBox *cmbFormatoAnexo,
                     FigurasTipoEnvio *figuras)
{
    const TipoEnvioProposta *tipo = TipoEnvioDoIndice(indice);
    if (!tipo)
        return;
    if (btnEnviarProposta) {
        btnEnviarProposta->setText(QString::fromUtf8(tipo->legenda));
        btnEnviarProposta->setToolTip(QString::fromUtf8(tipo->dica));
        // The style reads a standard picture from its files at each request: a button that
        // already shows the type's picture keeps it.
        const char *const figura = "FiguraTipoEnvio";
        // A button without the property yields an invalid QVariant, which differs from every
        // index, so the first call always sets a picture.
        if (btnEnviarProposta->property(figura) != QVariant(indice)) {
            btnEnviarProposta->setIcon(figuras ? figuras->Figura(indice) : Figura(indice));
            btnEnviarProposta->setProperty(figura, indice);
        }
    }
    if (btnCadastroPrazoPagamento)
        btnCadastroPrazoPagamento->setVisible(tipo->mostraCondicaoPagamento);
    if (cmbFormatoAnexo)
        cmbFormatoAnexo->setVisible(tipo->mostraFormatoAnexo);
}
