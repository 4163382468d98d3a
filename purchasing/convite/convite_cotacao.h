#pragma once
// Asking the participants of a purchase process for prices: the printed quotation request, the
// e-mail with the request attached as "COTACAO.PDF" or "COTACAO.XLS", the e-mail carrying the
// participant's link to the suppliers' portal, and the invitation of every open e-mail or web
// participant at once. E-mails are never sent here: the composer TF_Notify queues them.
//
// Owned by the purchase process detail form; the composer and the preview it opens are owned by
// that form, shown modally and freed again. The company logo of the printed request is loaded once
// in the object's life.
#include "core/notify/tentidade.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TF_CotacaoCompra;

namespace vex::platform {
class Dataset;
class Query;
class Report;
class ReportPipeline;
} // namespace vex::platform

// The process in force, as the process list's current row and the company's parameters give it.
struct ProcessoConvite {
    QString processoCompra; // PROCESSO_COMPRA of the list's row
    QString ordemCompra;    // ORDEM_COMPRA of the list's row
    long long codigoEmpresa = 0;
    int utilizaProcessoWeb = 0; // UTILIZA_PROCESSO_WEB of the company's parameters
};

// A participant slot as the detail form holds it.
struct ParticipanteConvite {
    bool temLinha = false;    // the slot's participant dataset has a row
    int indiceTipoEnvio = -1; // item index of the slot's sending type box
    int formatoAnexo = 0;     // item index of the slot's format box
    int encerrada = 0;
    QString idCotacaoCompraFornecedor;
    long long idEntidade = 0;
    long long codigoFornecedor = 0;
    QString razaoSocialFornecedor;
    QString nomeVendedor;
};

// The participant of a slot's dataset (Q_Fornecedor_n) with the indexes of its two boxes.
ParticipanteConvite LeParticipante(const vex::platform::Dataset &Q_Fornecedor, int indiceTipoEnvio,
                                   int formatoAnexo);

// The process in force of the list, with the company's web switch.
ProcessoConvite ProcessoDaLista(const TF_CotacaoCompra &lista, int utilizaProcessoWeb);

// Gives the portal link of a participant (its ID_COTACAO_COMPRA_FORNECEDOR); raises on failure.
using LinkPortal = std::function<QString(const QString &idCotacaoCompraFornecedor)>;
// The list's portal call (LinkCotacaoWebFornecedor) as such a function.
LinkPortal LinkDaLista(TF_CotacaoCompra &lista);

// Marks a participant invited: when its ENVIOU_PROPOSTA is 0 it becomes 1 and the row is posted
// through the dataset. True when it was marked now.
bool MarcaPropostaEnviada(vex::platform::Dataset &Q_Fornecedor);

class ConviteCotacao : public QObject {
    Q_OBJECT
public:
    explicit ConviteCotacao(QWidget *form);
    ~ConviteCotacao() override;

    vex::platform::Query *Q_Dados_Empresa;
    vex::platform::Query *Q_Proposta;

    // Opens Q_Dados_Empresa for the process's company.
    void AbreDadosEmpresa(long long codigoEmpresa);

    // Sends one participant's request by the item index of its sending type box: printed through
    // the preview (the supplier's FORMA_ENVIO_COTACAO becomes 'F'), or by e-mail through the
    // composer, with the request attached for index 1. The participant is marked invited after
    // the preview, or when its e-mail was queued. True when it was marked now.
    bool EnviarProposta(const ProcessoConvite &processo, vex::platform::Dataset &Q_Fornecedor,
                        int indiceTipoEnvio, int formatoAnexo, const LinkPortal &link);

    // Invites every participant with a row whose type is e-mail or web and which is not closed,
    // in one composer run without attachment. Marks nobody.
    void EnviarConvites(const ProcessoConvite &processo,
                        const std::vector<ParticipanteConvite> &participantes,
                        const LinkPortal &link);

    // Opens the composer for the recipients, with the file (if any) attached for all of them and
    // the company's template. The parties whose e-mail was queued.
    std::vector<long long> AbrirNotificacaoEmail(const ProcessoConvite &processo,
                                                 const TListaEntidades &destinatarios,
                                                 const QString &arquivo = QString());

    // Reopens Q_Proposta for the participant; raises when the request has no line.
    void AbreProposta(const QString &idCotacaoCompraFornecedor);
    // Writes the open request in the file layout into `pasta`: "COTACAO.XLS" (spreadsheet
    // content) for the Excel format, else "COTACAO.PDF". The file's full path.
    QString GeraArquivoProposta(const QString &pasta, int formatoAnexo);
    // Shows the open request in the printed layout through the preview.
    void VisualizaProposta();

    vex::platform::Report &RelatorioImpresso() { return *ppReport1; }
    vex::platform::Report &RelatorioArquivo() { return *ppReportMail; }

private:
    std::shared_ptr<TEntidade> Destinatario(const ProcessoConvite &processo,
                                            const ParticipanteConvite &participante,
                                            const QString &listaAnexo, bool linkPorUltimo,
                                            const LinkPortal &link);
    QString LinkCotacao(const ProcessoConvite &processo, const ParticipanteConvite &participante,
                        const LinkPortal &link);
    QString DadoEmpresa(const char *campo) const;
    void AbreDadosEmpresaSeFechado(long long codigoEmpresa);
    void CarregaLogotipo();

    QWidget *form_;
    std::unique_ptr<vex::platform::ReportPipeline> Proposta_Cotacao;
    std::unique_ptr<vex::platform::Report> ppReport1;
    std::unique_ptr<vex::platform::Report> ppReportMail;
};
