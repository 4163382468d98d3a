#pragma once
// The values a new parameters row starts with: its key, the options' defaults and the three
// e-mail templates.
#include <QString>

namespace vex::platform {
class Dataset;
}

// The quotation request by e-mail, the invitation to the web quotation and the purchase order by
// e-mail. Each body line ends with a carriage return and a line feed, the last one included.
extern const char *const AssuntoMailCotacao;
QString MensagemMailCotacao();
extern const char *const AssuntoWebCotacao;
QString MensagemWebCotacao();
extern const char *const AssuntoMailOrdemCompra;
QString MensagemMailOrdemCompra();

// Fills a row just inserted: the key from the sequence, then the defaults; the company and every
// other column stay empty.
void PreencheNovosParametros(vex::platform::Dataset &Linha);
