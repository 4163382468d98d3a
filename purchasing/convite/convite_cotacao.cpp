/*
 * Sends requests for quotation to the participants of a purchase process, as a print preview, an
 * e-mail with the request attached, or an e-mail with a link. EnviarProposta handles the
 * participant on the current row and marks it as sent; EnviarConvites gathers many participants
 * into one notification, with no attachment and no marking. Both reports print from Q_Proposta,
 * which AbreProposta must open for the participant first. The message tags and texts come from
 * Q_Dados_Empresa, so it is opened before any recipient is built. Failures are raised as
 * exceptions before the notification window opens.
 */
#include "purchasing/convite/convite_cotacao.h"

#include "core/notify/tf_notify.h"
#include "core/reports/logotipo_relatorio.h"
#include "core/reports/tf_preview.h"
#include "core/routines/sessao_biblioteca.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/notify/tamanho_arquivo.h"
#include "platform/report/dataset_pipeline.h"
#include "platform/report/report.h"
#include "platform/ui/dialog_service.h"
#include "purchasing/comum/transacao_sessao.h"
#include "purchasing/convite/relatorio_proposta.h"
#include "purchasing/convite/sql_proposta.h"
#include "purchasing/convite/tipo_envio_proposta.h"
#include "purchasing/processo/link_cotacao_web.h"
#include "purchasing/processo/tf_cotacao_compra.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>

using namespace vex::platform;

namespace {

const QString TabelaProcesso = QStringLiteral("ORBEQ_MAT.PROCESSO_COMPRA");
constexpr int ProcessoCompras = 2;

Query *NovaQuery(QObject *dono, const char *nome, const char *sql)
{
    auto *query = new Query(dono);
    query->setObjectName(QString::fromLatin1(nome));
    query->SetDatabaseName(QLatin1String(NomeSessaoBiblioteca));
    query->SQL.SetText(QString::fromUtf8(sql));
    return query;
}

QString Texto(const Dataset &dados, const char *campo)
{
    return dados.FieldByName(QString::fromLatin1(campo))->AsString();
}

// The request's files live in a folder of their own, readable only by this user, made fresh for
// each send and removed with everything in it when the send is over.
class PastaPrivada {
public:
    // QTemporaryDir replaces the trailing XXXXXX with random characters, so sends running side by
    // side get different folders and can use the same file names.
    PastaPrivada() : pasta_(QDir(QDir::tempPath()).filePath(QStringLiteral("vex-cotacao-XXXXXX")))
    {
        if (!pasta_.isValid())
            throw Exception(QStringLiteral("Não foi possível criar a pasta temporária da "
                                           "proposta: ") +
                            pasta_.errorString());
    }
    QString Caminho() const { return pasta_.path(); }

private:
    // The folder is deleted when this member is destroyed, so the object has to outlive every use
    // of the files in it.
    QTemporaryDir pasta_;
};

} // namespace

// Copies the current row into plain values, so the rest of the sending does not read the dataset
// again. If the dataset is closed or empty, temLinha is false and only the send type and format
// are filled; callers test temLinha before using anything else.
ParticipanteConvite LeParticipante(const Dataset &Q_Fornecedor, int indiceTipoEnvio,
                                   int formatoAnexo)
{
    ParticipanteConvite p;
    p.indiceTipoEnvio = indiceTipoEnvio;
    p.formatoAnexo = formatoAnexo;
    p.temLinha = Q_Fornecedor.Active() && !Q_Fornecedor.IsEmpty();
    if (!p.temLinha)
        return p;
    p.encerrada =
        static_cast<int>(Q_Fornecedor.FieldByName(QStringLiteral("ENCERRADA"))->AsInteger());
    p.idCotacaoCompraFornecedor = Texto(Q_Fornecedor, "ID_COTACAO_COMPRA_FORNECEDOR");
    p.idEntidade = Q_Fornecedor.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger();
    p.codigoFornecedor = Q_Fornecedor.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsInteger();
    p.razaoSocialFornecedor = Texto(Q_Fornecedor, "RAZAO_SOCIAL_FORNECEDOR");
    p.nomeVendedor = Texto(Q_Fornecedor, "NOME_VENDEDOR");
    return p;
}

// Reads the process from the list's current row, which must exist. Whether the process uses the
// web is passed in by the caller and not taken from the row.
ProcessoConvite ProcessoDaLista(const TF_CotacaoCompra &lista, int utilizaProcessoWeb)
{
    ProcessoConvite processo;
    processo.processoCompra = Texto(*lista.Q_Maintable, "PROCESSO_COMPRA");
    processo.ordemCompra = Texto(*lista.Q_Maintable, "ORDEM_COMPRA");
    processo.codigoEmpresa =
        lista.Q_Maintable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    processo.utilizaProcessoWeb = utilizaProcessoWeb;
    return processo;
}

LinkPortal LinkDaLista(TF_CotacaoCompra &lista)
{
    // The list is captured by reference, so it must outlive the returned function. The address is
    // read from URLcriptografado right after the call for the same participant, before another
    // call can replace it.
    return [&lista](const QString &idCotacaoCompraFornecedor) {
        lista.LinkCotacaoWebFornecedor(idCotacaoCompraFornecedor);
        return lista.URLcriptografado;
    };
}

// Returns true only when this call changes ENVIOU_PROPOSTA. A row already marked gives false and
// is not written again, so false does not by itself mean that nothing was sent.
bool MarcaPropostaEnviada(Dataset &Q_Fornecedor)
{
    if (!Q_Fornecedor.Active() || Q_Fornecedor.IsEmpty())
        return false;
    Field *enviou = Q_Fornecedor.FieldByName(QStringLiteral("ENVIOU_PROPOSTA"));
    if (enviou->AsInteger() != 0)
        return false;
    // A row already being edited or inserted keeps that state, and the Post below then saves its
    // other pending changes along with the mark.
    if (Q_Fornecedor.State() != dsEdit && Q_Fornecedor.State() != dsInsert)
        Q_Fornecedor.Edit();
    enviou->SetAsInteger(1);
    Q_Fornecedor.Post();
    return true;
}

ConviteCotacao::ConviteCotacao(QWidget *form) : QObject(form), form_(form)
{
    setObjectName(QStringLiteral("ConviteCotacao"));
    Q_Dados_Empresa = NovaQuery(this, "Q_Dados_Empresa", SqlDadosEmpresa);
    Q_Proposta = NovaQuery(this, "Q_Proposta", SqlProposta);
    // Both layouts receive a bare pointer to this one pipeline, so it is created before them and
    // must outlive them. Whatever Q_Proposta holds is what either layout prints.
    Proposta_Cotacao = std::make_unique<DatasetPipeline>(Q_Proposta);
    ppReport1 = CriaRelatorioProposta(LayoutProposta::Impresso, Proposta_Cotacao.get());
    ppReportMail = CriaRelatorioProposta(LayoutProposta::Arquivo, Proposta_Cotacao.get());
    // The logo is loaded before either layout prints, once in the object's life.
    ppReport1->beforePrint = [this](Report &) { CarregaLogotipo(); };
    ppReportMail->beforePrint = [this](Report &) { CarregaLogotipo(); };
}

ConviteCotacao::~ConviteCotacao() = default;

void ConviteCotacao::CarregaLogotipo()
{
    if (auto *logo = dynamic_cast<ReportImage *>(
            ppReport1->groups().front()->header().Find(QStringLiteral("imgLogotipo"))))
        CarregaLogotipoEmpresa(*logo);
}

void ConviteCotacao::AbreDadosEmpresa(long long codigoEmpresa)
{
    Q_Dados_Empresa->Close();
    Q_Dados_Empresa->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(codigoEmpresa);
    Q_Dados_Empresa->Open();
}

// A query already open is kept as it is, without comparing its company with codigoEmpresa. To move
// to another company, call AbreDadosEmpresa, which always reopens.
void ConviteCotacao::AbreDadosEmpresaSeFechado(long long codigoEmpresa)
{
    if (!Q_Dados_Empresa->Active())
        AbreDadosEmpresa(codigoEmpresa);
}

// Gives an empty string when no company row is loaded, so the tags that use it come out blank
// instead of stopping the send.
QString ConviteCotacao::DadoEmpresa(const char *campo) const
{
    if (!Q_Dados_Empresa->Active() || Q_Dados_Empresa->IsEmpty())
        return QString();
    return Texto(*Q_Dados_Empresa, campo);
}

// Loads the request of one participant for both report layouts. An empty result raises an
// exception, so no preview, file or notification follows for that participant.
void ConviteCotacao::AbreProposta(const QString &idCotacaoCompraFornecedor)
{
    Q_Proposta->Close();
    Q_Proposta->ParamByName(QStringLiteral("id_cotacao_compra_fornecedor"))
        .SetValue(Variant(idCotacaoCompraFornecedor));
    Q_Proposta->Open();
    // Lines are dropped when the process has no delivery place; an empty request asks for
    // nothing.
    if (Q_Proposta->IsEmpty())
        throw Exception(QStringLiteral("A proposta do fornecedor não tem materiais. Verifique "
                                       "os materiais e o Local de Entrega do processo."));
}

// Prints the request already open in Q_Proposta to a file in pasta and returns its path. Only
// faExcel gives COTACAO.XLS; any other format value gives COTACAO.PDF. The fixed names rely on
// each send having its own folder.
QString ConviteCotacao::GeraArquivoProposta(const QString &pasta, int formatoAnexo)
{
    const bool excel = formatoAnexo == faExcel;
    const QString arquivo =
        QDir(pasta).filePath(excel ? QStringLiteral("COTACAO.XLS") : QStringLiteral("COTACAO.PDF"));
    ppReportMail->device = excel ? ReportDevice::SpreadsheetFile : ReportDevice::PdfFile;
    ppReportMail->fileName = arquivo;
    // The device and file name are already decided, so printing goes ahead without asking the
    // user.
    ppReportMail->showPrintDialog = false;
    ppReportMail->Print();
    return arquivo;
}

void ConviteCotacao::VisualizaProposta()
{
    auto *preview = CreateForm<TF_Preview>(form_);
    // The guard frees the preview even if Execute throws.
    const auto libera = qScopeGuard([preview] { preview->Free(); });
    preview->Execute(*ppReport1);
}

// Picks the link for the message. Only a web process with a participant of type teWeb gets a link
// of its own; a participant of type teEmail in the same process gets the company's general
// LINK_COTACAO_WEB.
QString ConviteCotacao::LinkCotacao(const ProcessoConvite &processo,
                                    const ParticipanteConvite &participante, const LinkPortal &link)
{
    if (processo.utilizaProcessoWeb != 1 || participante.indiceTipoEnvio != teWeb)
        return DadoEmpresa("LINK_COTACAO_WEB");
    // A missing link function gives an empty address, which is refused below just like an empty
    // answer from the portal.
    const QString url = link ? link(participante.idCotacaoCompraFornecedor) : QString();
    // A link without the portal's token leads to no quotation: nothing goes out.
    if (url.trimmed().isEmpty())
        throw Exception(MensagemErroPortal);
    return url;
}

// Builds one recipient with the tags that the message text can use. linkPorUltimo changes only
// where the link tag is added, before the process tags or after all the others.
std::shared_ptr<TEntidade> ConviteCotacao::Destinatario(const ProcessoConvite &processo,
                                                        const ParticipanteConvite &participante,
                                                        const QString &listaAnexo,
                                                        bool linkPorUltimo, const LinkPortal &link)
{
    auto entidade = std::make_shared<TEntidade>(participante.idEntidade);
    // The link is obtained before any tag is added, because it is the step that can throw.
    const QString linkCotacao = LinkCotacao(processo, participante, link);
    // The attachment tag is left out altogether when there is no file, and is not added as an
    // empty value.
    if (!listaAnexo.isEmpty())
        entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), Variant(listaAnexo));
    if (!linkPorUltimo)
        entidade->adicionarTag(QStringLiteral("<LINK_COTACAO>"), Variant(linkCotacao));
    entidade->adicionarTag(QStringLiteral("<NUMERO_PROCESSO>"), Variant(processo.processoCompra));
    entidade->adicionarTag(QStringLiteral("<NUMERO_ORDEM_COMPRA>"), Variant(processo.ordemCompra));
    // Each pair joins a message tag to the column of Q_Dados_Empresa that fills it; a new company
    // tag needs only a new pair here and the column in that query.
    const std::pair<const char *, const char *> daEmpresa[] = {
        {"<NOME_COMPRADOR>", "NOME_COMPRADOR"},
        {"<E_MAIL_COMPRADOR>", "E_MAIL_COMPRADOR"},
        {"<RAZAO_SOCIAL_EMPRESA>", "RAZAO_SOCIAL_EMPRESA"},
        {"<ENDERECO_EMPRESA>", "ENDERECO_EMPRESA"},
        {"<FONE_EMPRESA>", "FONE_EMPRESA"},
    };
    for (const auto &[tag, campo] : daEmpresa)
        entidade->adicionarTag(QString::fromLatin1(tag), Variant(DadoEmpresa(campo)));
    entidade->adicionarTag(QStringLiteral("<RAZAO_SOCIAL_FORNECEDOR>"),
                           Variant(participante.razaoSocialFornecedor));
    entidade->adicionarTag(QStringLiteral("<NOME_VENDEDOR>"), Variant(participante.nomeVendedor));
    // This test is the opposite of the earlier one, so the link tag is added exactly once.
    if (linkPorUltimo)
        entidade->adicionarTag(QStringLiteral("<LINK_COTACAO>"), Variant(linkCotacao));
    return entidade;
}

// Sends the request to the participant on the current row and returns true only if that row was
// newly marked as sent. The dataset must stay on the same row throughout, since the marking at the
// end acts on whatever row is current.
bool ConviteCotacao::EnviarProposta(const ProcessoConvite &processo, Dataset &Q_Fornecedor,
                                    int indiceTipoEnvio, int formatoAnexo, const LinkPortal &link)
{
    const ParticipanteConvite participante =
        LeParticipante(Q_Fornecedor, indiceTipoEnvio, formatoAnexo);
    if (!participante.temLinha)
        return false;
    if (indiceTipoEnvio == teImpresso) {
        AbreProposta(participante.idCotacaoCompraFornecedor);
        VisualizaProposta();
        // Runs once the preview has returned, in a transaction of its own; the row of the
        // participant is marked afterwards, outside it.
        EmTransacaoSessao(QStringLiteral("forma_envio_cotacao"), [&] {
            const std::unique_ptr<Query> forma =
                NovaQuerySessao(QString::fromUtf8(SqlFormaEnvioImpresso));
            forma->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
                .SetAsInteger(participante.codigoFornecedor);
            forma->ExecSQL();
        });
        return MarcaPropostaEnviada(Q_Fornecedor);
    }
    // Any other send type ends here, with nothing opened, sent or marked.
    if (indiceTipoEnvio != teEmail && indiceTipoEnvio != teWeb)
        return false;

    AbreDadosEmpresaSeFechado(processo.codigoEmpresa);
    // Declared at this level and not inside the block below, so the folder lasts until the
    // notification window has closed. It is then removed on every way out, exceptions included.
    std::unique_ptr<PastaPrivada> pasta;
    QString arquivo;
    // Only teEmail carries the request as a file. A teWeb participant gets just the link, so
    // Q_Proposta is not opened for it.
    if (indiceTipoEnvio == teEmail) {
        AbreProposta(participante.idCotacaoCompraFornecedor);
        pasta = std::make_unique<PastaPrivada>();
        arquivo = GeraArquivoProposta(pasta->Caminho(), formatoAnexo);
    }
    // The tag gets the bare file name, such as COTACAO.PDF, and not the path of the temporary
    // folder. With no file the name is empty and the tag is dropped.
    const auto destinatario =
        Destinatario(processo, participante,
                     arquivo.isEmpty() ? QString() : QFileInfo(arquivo).fileName(), false, link);
    // An empty list comes back if nobody was notified, and the participant is then left unmarked
    // and can be sent again.
    const std::vector<long long> notificadas =
        AbrirNotificacaoEmail(processo, {destinatario}, arquivo);
    // Only a queued e-mail counts as an invitation.
    if (std::find(notificadas.begin(), notificadas.end(), participante.idEntidade) ==
        notificadas.end())
        return false;
    return MarcaPropostaEnviada(Q_Fornecedor);
}

// Builds every recipient first and opens a single notification for all of them. If the link of one
// participant fails, the exception ends the loop and no one is notified. The identifiers of those
// notified are not used here, and ENVIOU_PROPOSTA is left alone.
void ConviteCotacao::EnviarConvites(const ProcessoConvite &processo,
                                    const std::vector<ParticipanteConvite> &participantes,
                                    const LinkPortal &link)
{
    AbreDadosEmpresaSeFechado(processo.codigoEmpresa);
    TListaEntidades destinatarios;
    for (const ParticipanteConvite &participante : participantes) {
        if (!participante.temLinha || participante.encerrada != 0)
            continue;
        // Printed requests cannot go out in a shared e-mail, so only the two e-mail types pass.
        if (participante.indiceTipoEnvio != teEmail && participante.indiceTipoEnvio != teWeb)
            continue;
        destinatarios.push_back(Destinatario(processo, participante, QString(), true, link));
    }
    // Called even when every participant was skipped, because the warning about an empty selection
    // is given there.
    AbrirNotificacaoEmail(processo, destinatarios);
}

// Opens the notification window with its recipients, attachment, subject and text filled in, waits
// for the user, and returns the entities that were notified. An empty result covers both an empty
// list of recipients and a window closed without notifying anyone.
std::vector<long long> ConviteCotacao::AbrirNotificacaoEmail(const ProcessoConvite &processo,
                                                             const TListaEntidades &destinatarios,
                                                             const QString &arquivo)
{
    if (destinatarios.empty()) {
        Dialogs().Warning(QStringLiteral("ATENÇÃO: Não existe(m) Fornecedor(es) Selecionado(s)."));
        return {};
    }
    auto *notify = CreateForm<TF_Notify>(form_);
    const auto libera = qScopeGuard([notify] { notify->Free(); });
    notify->gerenciarNotificacoes(ProcessoCompras, TabelaProcesso, destinatarios,
                                  processo.codigoEmpresa, true);
    if (!arquivo.isEmpty()) {
        TAnexo anexo;
        // The window gets the path of the file, so the file has to exist until ShowModal returns.
        anexo.caminhoArquivo = arquivo;
        anexo.nomeArquivo = QFileInfo(arquivo).fileName();
        anexo.tamanhoArquivo = getTamanhoArquivoFormatado(arquivo);
        notify->adicionarAnexo(anexo, 0);
    }
    if (Q_Dados_Empresa->Active() && !Q_Dados_Empresa->IsEmpty()) {
        // A process outside the web takes the quotation text only when the company has one
        // registered: with ID_AUTO_TEXTO_COTACAO at 0 the subject and message are not touched. A
        // web process takes its own pair of texts without such a test.
        if (processo.utilizaProcessoWeb != 1) {
            if (Q_Dados_Empresa->FieldByName(QStringLiteral("ID_AUTO_TEXTO_COTACAO"))->AsInteger() >
                0) {
                notify->edtAssunto->setText(DadoEmpresa("ASSUNTO_AT_COTACAO"));
                notify->meMensagens->appendPlainText(DadoEmpresa("MENSAGEM_AT_COTACAO"));
            }
        } else {
            notify->edtAssunto->setText(DadoEmpresa("ASSUNTO_AT_PROCESSO_WEB"));
            notify->meMensagens->appendPlainText(DadoEmpresa("MENSAGEM_AT_PROCESSO_WEB"));
        }
    }
    notify->ShowModal();
    // The result is copied out before the guard frees the window, so the list must be read here
    // and not after the function returns.
    return notify->EntidadesNotificadas();
}
