#pragma once
// The e-mail composer: the buyer picks the sender, the recipients and their addresses, the subject
// and the text (typed or taken from a template) and the attachments, and queues one notification
// per ticked recipient. Created per use by its caller, prepared with gerenciarNotificacoes, shown
// modally and freed by the caller.
#include "core/bases/tf_single_form5.h"
#include "core/notify/tanexo.h"
#include "core/notify/tentidade.h"
#include "core/notify/tnotificacoes.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace vex::platform {
class DataSource;
class DBGrid;
class Query;
} // namespace vex::platform

class TF_Notify : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Notify(QWidget *owner = nullptr);

    // components
    QToolButton *btnEnviar;
    QLabel *lblRemetente;
    // The senders of qryRemetente; each item is an address.
    QComboBox *cmbRemetente;
    QLabel *lblAssunto;
    QLineEdit *edtAssunto;
    QToolButton *btnLocalizarAssunto;
    QLabel *lblMensagem;
    QPlainTextEdit *meMensagens;
    QGroupBox *grpDestinatarios;
    vex::platform::DBGrid *grdDestinatarios;
    QToolButton *btnEmailDestinatario;
    QPushButton *b_SelecionarTodos;
    QPushButton *b_DesmarcarTodos;
    QPushButton *b_InverterSelecao;
    QFrame *pnlAnexo;
    QLabel *lblAnexo;
    QTreeWidget *lvAnexos;
    QToolButton *btnAnexarArquivo;
    QToolButton *btnRemoverAnexo;
    vex::platform::Query *qryDestinatario;
    vex::platform::DataSource *dsDestinatario;
    vex::platform::Query *qryRemetente;
    vex::platform::Query *qryEntidade;

    // Prepares the composer for the process (1 financial, 2 purchasing), the business table and
    // the company: the senders, and one ticked recipient per party of ListaEntidade with its
    // addresses of the process's type. The attachment panel shows when vExibiListaAnexos is set.
    void gerenciarNotificacoes(int idTipoProcesso, const QString &tabela,
                               const TListaEntidades &ListaEntidade, long long vCodigoEmpresa,
                               bool vExibiListaAnexos);
    // Keeps a copy of the attachment for recipient idEntidade (0: every recipient). A file name
    // already attached (without regard to case) is refused with a warning, and false.
    bool adicionarAnexo(const TAnexo &anexo, long long idEntidade);
    // Drops the attachment of that file name.
    void removerAnexo(const QString &arquivo);
    // The attachments kept, in the order they were added.
    const TListaAnexos &Anexos() const { return listaAnexos; }
    // The recipient parties whose notification was queued by this composer, in queue order;
    // empty while nothing was queued (closed without sending, refused, or every insert failed).
    const std::vector<long long> &EntidadesNotificadas() const { return entidadesNotificadas; }

    // handlers
    void FormShow() override;
    void btnEmailDestinatarioClick();
    void btnLocalizarAssuntoClick();
    void btnAnexarArquivoClick();
    void btnRemoverAnexoClick();
    void lvAnexosDblClick();
    void btnEnviarClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

private:
    void alimentarGridDestinatario();
    void alimentarListaNotificacoes();
    void GravaEmailsEntidade(const std::vector<bool> &gravadas);
    bool ExisteDestinatarioSelecionado() const;
    void EnviaNotificacoes();
    void MarcaDestinatarios(const std::function<int(int)> &marca);
    void MostraAnexo(const TAnexo &anexo);
    void AbreRemetentes();

    int idProcesso = 0;
    long long codigoEmpresa = 0;
    QString vTabela;
    TListaEntidades ListaEntidades;
    TListaAnexos listaAnexos;
    TListaNotificacoes listaNotificacoes;
    std::vector<long long> entidadesNotificadas;
};
