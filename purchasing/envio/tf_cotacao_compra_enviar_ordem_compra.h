#pragma once
// Sends the approved purchase orders of a process to their suppliers: the ticked orders sent
// electronically each go out as a queued e-mail with the order document in PDF and the requests'
// attachments meant for suppliers; the ticked printed ones are shown together in the preview. An
// order is marked sent once its e-mail is queued or its page was printed; a run says what it
// queued and to whom, and an order already sent goes again only when the user says so. The
// process list creates it per use, opens Q_Fornecedor on its current process and shows it
// modally.
#include "core/bases/tf_single_form.h"
#include "platform/db/variant.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <set>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QTemporaryDir;
class QToolButton;
class RelatorioOrdemCompra;
class TEntidade;

namespace vex::platform {
class DataSource;
class Database;
class DBGrid;
class Query;
class UpdateSQL;
} // namespace vex::platform

class TF_CotacaoCompraEnviarOrdemCompra : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraEnviarOrdemCompra(QWidget *owner = nullptr);
    ~TF_CotacaoCompraEnviarOrdemCompra() override;

    // components
    QToolButton *b_Enviar;
    QToolButton *b_SelecionarTodos;
    QLabel *lblRemetente;
    QComboBox *cmbRemetente;
    vex::platform::DBGrid *DBTVFornecedor;
    vex::platform::Query *Q_Fornecedor;
    vex::platform::DataSource *DS_Fornecedor;
    vex::platform::UpdateSQL *UPD_Fornecedor;
    vex::platform::Query *qryRemetente;
    vex::platform::Query *qryDadosEmail;
    vex::platform::Query *qryEntidade;
    vex::platform::Query *qryAnexos;
    vex::platform::Query *Q_Dados_Empresa;
    vex::platform::Query *Q_Parametros;
    // The attachments' own connection, "dbAnexo".
    vex::platform::Database *DBSolicitacao;
    RelatorioOrdemCompra *Relatorio;

    // The process list's query, on the process being sent.
    vex::platform::Query *MainTable = nullptr;
    // The attachment connection's blob size in kilobytes: the company's maximum attachment size
    // plus 5 megabytes, 0 without a parameters row.
    long long TamanhoBlob = 0;

    // handlers
    void FormShow() override;
    void FormClose(vex::platform::CloseAction &Action) override;
    void Retranslate() override;
    void b_SelecionarTodosClick();
    void b_EnviarClick();

    // How queueing one order's e-mail ended.
    enum class ResultadoEmail { Enfileirado, Falhou };
    // Queues the e-mail of one order with its PDF; an abort (missing auto text, sender or e-mail
    // data) ends the run. `destinatarios`, when given, receives the addresses it goes to.
    ResultadoEmail EnviaEmail(const std::shared_ptr<TEntidade> &entidade, const QString &arquivo,
                              const vex::platform::Variant &ano,
                              const vex::platform::Variant &numero,
                              QString *destinatarios = nullptr);
    // Marks an order sent; the list row of an approved process turns "Aguardando Recebimento".
    void MarcaEnviada(const vex::platform::Variant &ano, const vex::platform::Variant &numero);

    // A stored attachment name reduced to a file name that stays in its folder; empty when none
    // is left.
    static QString NomeSeguro(const QString &nome);

private:
    struct Linha {
        vex::platform::Variant ano, numero, idEntidade;
        QString razaoSocial, vendedor, ordem;
        bool impresso = false;
    };
    void CriaControles();
    void CriaDatasets();
    void ConectaAnexos();
    void AbreRemetentes();
    vex::platform::Variant Processo(const char *campo) const;
    // Writes one order's PDF into `pasta`; the file's path, or empty when the report did not
    // produce that order or the file is empty.
    QString GeraPdf(const Linha &linha, const QString &pasta);
    std::shared_ptr<TEntidade> Destinatario(const Linha &linha);
    // Previews the ticked paper orders; a print accepted from the preview marks them sent.
    void ImprimeOrdens();
    // Queues the e-mail of each ticked electronic order; `enfileirados` gets one line per
    // e-mail queued (order, supplier, addresses), also when the run stops half-way.
    void EnviaEmails(const std::vector<Linha> &linhas, QStringList &enfileirados);
    // Says how many e-mails were queued and to whom.
    static void InformaEnfileirados(const QStringList &enfileirados);
    // Orders already sent are sent again only when the user says so; the others stay. False
    // when nothing is left to send.
    static bool ConfirmaReenvio(std::vector<Linha> &linhas);
    static bool OrdemEnviada(const vex::platform::Variant &ano,
                             const vex::platform::Variant &numero);
    // Unticks the rows whose order the database now holds as sent.
    void AtualizaMarcasEnvio();

    std::unique_ptr<QTemporaryDir> pastaExecucao_;
    std::set<std::pair<long long, long long>> produzidas_;
    std::set<std::pair<long long, long long>> marcadas_;
};

extern TF_CotacaoCompraEnviarOrdemCompra *F_CotacaoCompraEnviarOrdemCompra;
