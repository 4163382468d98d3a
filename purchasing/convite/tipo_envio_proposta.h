#pragma once
// How a participant is asked for prices: printed, e-mail with the request attached, or e-mail
// with its link to the suppliers' portal. One row per item index of the participant's sending
// type box, with what its send button, payment conditions button and format box show.
#include <QIcon>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QComboBox;
class QPushButton;

enum TipoEnvio { teImpresso = 0, teEmail = 1, teWeb = 2 };

struct TipoEnvioProposta {
    int indice;
    const char *item;    // the box's item
    QChar formatoEnvio;  // stored in FORMATO_ENVIO
    const char *legenda; // send button caption
    const char *dica;    // send button hint
    bool mostraCondicaoPagamento;
    bool mostraFormatoAnexo;
};

// The row of an item index; nullptr for an index outside the table (no item chosen).
const TipoEnvioProposta *TipoEnvioDoIndice(int indice);

// The items of the sending type box while the form shows: "Impresso" and "E-Mail", and "Web"
// when the web process is in use (switch not 0).
QStringList ItensTipoEnvio(int utilizaProcessoWeb);
// The items of a slot's box as it is created, before the form is shown again.
QStringList ItensTipoEnvioModelo();

// The index a participant's stored type chooses: 'E' e-mail, 'I' printed, 'W' web while the web
// process is in use (switch 1) and e-mail otherwise; none for any other value.
std::optional<int> IndiceTipoEnvio(const QString &tipoEnvioProposta, int utilizaProcessoWeb);

// The attachment format box: "PDF" (index 0, chosen at start) and "Excel" (index 1).
enum FormatoAnexo { faPdf = 0, faExcel = 1 };
QStringList ItensFormatoAnexo();

// The send button's pictures, each read from the style the first time it is asked for and kept
// while its owner (a form) lives: the style reads a standard picture from its files at each
// request.
class FigurasTipoEnvio {
public:
    QIcon Figura(int indice);

private:
    std::array<QIcon, 3> figuras_;
};

// Sets the send button (caption, hint, picture), shows or hides the payment conditions button and
// the format box for the item index of the sending type box. An index outside the table changes
// nothing. The pictures come from `figuras` when given, else from the style.
void AplicaTipoEnvio(int indice, QPushButton *btnEnviarProposta,
                     QPushButton *btnCadastroPrazoPagamento, QComboBox *cmbFormatoAnexo,
                     FigurasTipoEnvio *figuras = nullptr);
