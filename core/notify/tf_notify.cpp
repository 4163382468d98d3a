/*
 * Composes an e-mail notification and queues one copy for each selected recipient.
 * gerenciarNotificacoes sets the context, loads the senders and fills the recipient grid, whose
 * rows exist in memory only. On sending, the selected rows become listaNotificacoes, which is
 * validated, written to the queue and then used to save new addresses for the parties. The queue's
 * result flags match that list by index, so it must not be reordered or cleared in between.
 * Attachments live in listaAnexos, and the tree widget only mirrors them.
 */
#include "core/notify/tf_notify.h"

#include "core/bases/barra_ferramentas.h"
#include "core/dialogs/tf_pesquisa_global2.h"
#include "core/notify/editor_texto_grade.h"
#include "core/notify/emails_entidade.h"
#include "core/notify/u_notify.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialog_service.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace vex::platform;

namespace {

// The query alias, the grid column and the row loops all use this name. A value of 1 means the
// recipient is selected.
const QString Selecionado = QStringLiteral("SELECIONADO");

// With the attachment panel hidden, the message box gains 378 - 248 = 130 pixels.
constexpr int AlturaMensagemComAnexos = 248;
constexpr int AlturaMensagemSemAnexos = 378;

QToolButton *BotaoRapido(QWidget *pai, const char *nome, const QString &dica)
{
    auto *botao = new QToolButton(pai);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setText(QStringLiteral("..."));
    botao->setToolTip(dica);
    return botao;
}

// A query on the library's session.
Query *NovaQuery(QObject *dono, const char *nome, const QString &sql)
{
    auto *query = new Query(dono);
    query->setObjectName(QString::fromLatin1(nome));
    query->SetDatabaseName(QLatin1String(NomeSessaoBiblioteca));
    query->SQL.SetText(sql);
    return query;
}

QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *botao = new QPushButton(texto, pai);
    botao->setObjectName(QString::fromLatin1(nome));
    return botao;
}

} // namespace

TF_Notify::TF_Notify(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_Notify"));
    setWindowTitle(QStringLiteral("Notificação"));
    btnEnviar = CriaBotao(ToolBar1, "btnEnviar", QStringLiteral("&Enviar"),
                          QStringLiteral("Enviar Notificação"), B_Sair);

    // The condition 1 = 2 returns no rows: the query serves only to define the columns, and
    // alimentarGridDestinatario appends the rows. The column names here must match the ones used
    // there.
    qryDestinatario = NovaQuery(this, "qryDestinatario", QStringLiteral(R"(
 SELECT 0 SELECIONADO,
E.ID_ENTIDADE ID_ENTIDADE ,
E.CODIGO_ENTIDADE CODIGO_CLIENTE  ,
e.nome RAZAO_SOCIAL ,
e.e_mail EMAIL
FROM orbeq_ven.entidade e
 WHERE 1 = 2
)"));
    // The recipients live in memory only: nothing of this list is ever written back.
    qryDestinatario->SetCachedUpdates(true);
    dsDestinatario = new DataSource(this);
    dsDestinatario->SetDataSet(qryDestinatario);

    // ORDEM puts the process's default sender (1) before the addresses of the user's employee
    // record (2), which follow in order of id. The result column takes its name from the first
    // select, so the addresses are read as REMETENTE_DEFAULT too.
    qryRemetente = NovaQuery(this, "qryRemetente", QStringLiteral(R"(
SELECT P.REMETENTE_DEFAULT, 1 ORDEM, 0 SEQUENCIA
  FROM ORBEQ.PROCESSO_NOTIFICACAO P
 WHERE P.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO_NOTIFICACAO
UNION ALL
SELECT EE.EMAIL, 2 ORDEM, EE.ID_ENTIDADE_EMAIL SEQUENCIA
  FROM ORBEQ_VEN.ENTIDADE_EMAIL EE
  JOIN ORBEQ_RH.FUNCIONARIO F ON F.ID_ENTIDADE = EE.ID_ENTIDADE
 WHERE TRIM(F.USERNAME) = :USUARIO
 ORDER BY 2, 3
)"));

    // The left join keeps one row for a party without any address, so its code and name can still
    // be shown.
    qryEntidade = NovaQuery(this, "qryEntidade", QStringLiteral(R"(
SELECT E.CODIGO_ENTIDADE, E.NOME, EE.EMAIL, COALESCE(EE.TIPO_MAIL, 'PE') TIPO_MAIL
  FROM ORBEQ_VEN.ENTIDADE E
  LEFT JOIN ORBEQ_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = E.ID_ENTIDADE
 WHERE E.ID_ENTIDADE = :ID_ENTIDADE
 ORDER BY EE.ID_ENTIDADE_EMAIL
)"));

    auto *corpo = new QWidget(this);
    auto *campos = new QGridLayout(corpo);
    lblRemetente = new QLabel(QStringLiteral("Remetente"), corpo);
    cmbRemetente = new QComboBox(corpo);
    cmbRemetente->setObjectName(QStringLiteral("cmbRemetente"));
    lblAssunto = new QLabel(QStringLiteral("Assunto"), corpo);
    edtAssunto = new QLineEdit(corpo);
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    btnLocalizarAssunto =
        BotaoRapido(corpo, "btnLocalizarAssunto", QStringLiteral("Selecionar o Assunto"));
    lblMensagem = new QLabel(QStringLiteral("Mensagem"), corpo);
    meMensagens = new QPlainTextEdit(corpo);
    meMensagens->setObjectName(QStringLiteral("meMensagens"));
    campos->addWidget(lblRemetente, 0, 0);
    campos->addWidget(cmbRemetente, 0, 1, 1, 2);
    campos->addWidget(lblAssunto, 1, 0);
    campos->addWidget(edtAssunto, 1, 1);
    campos->addWidget(btnLocalizarAssunto, 1, 2);
    campos->addWidget(lblMensagem, 2, 0, Qt::AlignTop);
    campos->addWidget(meMensagens, 2, 1, 1, 2);

    grpDestinatarios = new QGroupBox(QStringLiteral("Destinatários"), corpo);
    grpDestinatarios->setObjectName(QStringLiteral("grpDestinatarios"));
    auto *destinatarios = new QVBoxLayout(grpDestinatarios);
    grdDestinatarios = new DBGrid(grpDestinatarios);
    grdDestinatarios->setObjectName(QStringLiteral("grdDestinatarios"));
    grdDestinatarios->SetDataSource(dsDestinatario);
    // Recipients can be ticked and their addresses edited, while code and name are read-only.
    grdDestinatarios->AddColumn(Selecionado, QString(), 24).SetCheckBox().SetImmediatePost(true);
    grdDestinatarios->AddColumn(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código"), 60)
        .SetReadOnly(true);
    grdDestinatarios->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 250)
        .SetReadOnly(true);
    grdDestinatarios->AddColumn(QStringLiteral("EMAIL"), QStringLiteral("e-mail"), 300);
    // The column is found by name, so the editor follows EMAIL if columns are added before it. The
    // view does not take ownership of a delegate, which is why the view is also given as its
    // parent.
    grdDestinatarios->View()->setItemDelegateForColumn(
        grdDestinatarios->ColumnIndex(QStringLiteral("EMAIL")),
        new EditorTextoGrade(grdDestinatarios->View()));
    destinatarios->addWidget(grdDestinatarios);
    auto *botoes = new QHBoxLayout();
    btnEmailDestinatario = BotaoRapido(grpDestinatarios, "btnEmailDestinatario", QString());
    b_SelecionarTodos =
        Botao(grpDestinatarios, "b_SelecionarTodos", QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos =
        Botao(grpDestinatarios, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao =
        Botao(grpDestinatarios, "b_InverterSelecao", QStringLiteral("Inverter Seleção"));
    botoes->addWidget(btnEmailDestinatario);
    botoes->addStretch();
    botoes->addWidget(b_SelecionarTodos);
    botoes->addWidget(b_DesmarcarTodos);
    botoes->addWidget(b_InverterSelecao);
    destinatarios->addLayout(botoes);
    campos->addWidget(grpDestinatarios, 3, 0, 1, 3);

    pnlAnexo = new QFrame(corpo);
    pnlAnexo->setObjectName(QStringLiteral("pnlAnexo"));
    auto *anexos = new QGridLayout(pnlAnexo);
    lblAnexo = new QLabel(QStringLiteral("Anexo"), pnlAnexo);
    lvAnexos = new QTreeWidget(pnlAnexo);
    lvAnexos->setObjectName(QStringLiteral("lvAnexos"));
    lvAnexos->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Tamanho")});
    lvAnexos->setRootIsDecorated(false);
    // The file name column takes the spare width; by default the last column, the size, would
    // stretch as well.
    lvAnexos->header()->setStretchLastSection(false);
    lvAnexos->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    btnAnexarArquivo = BotaoRapido(pnlAnexo, "btnAnexarArquivo", QStringLiteral("Anexar Arquivo"));
    btnRemoverAnexo = BotaoRapido(pnlAnexo, "btnRemoverAnexo", QStringLiteral("Remover Anexo"));
    // Replaces the "..." that BotaoRapido gives to its buttons.
    btnAnexarArquivo->setText(QStringLiteral("+"));
    btnRemoverAnexo->setText(QStringLiteral("-"));
    anexos->addWidget(lblAnexo, 0, 0, 1, 2);
    anexos->addWidget(lvAnexos, 1, 0, 3, 1);
    anexos->addWidget(btnAnexarArquivo, 1, 1);
    anexos->addWidget(btnRemoverAnexo, 2, 1);
    campos->addWidget(pnlAnexo, 4, 0, 1, 3);
    layout()->addWidget(corpo);

    Connect(btnEnviar, &QToolButton::clicked, this, &TF_Notify::btnEnviarClick);
    Connect(btnLocalizarAssunto, &QToolButton::clicked, this, &TF_Notify::btnLocalizarAssuntoClick);
    Connect(btnEmailDestinatario, &QToolButton::clicked, this,
            &TF_Notify::btnEmailDestinatarioClick);
    Connect(b_SelecionarTodos, &QPushButton::clicked, this, &TF_Notify::b_SelecionarTodosClick);
    Connect(b_DesmarcarTodos, &QPushButton::clicked, this, &TF_Notify::b_DesmarcarTodosClick);
    Connect(b_InverterSelecao, &QPushButton::clicked, this, &TF_Notify::b_InverterSelecaoClick);
    Connect(btnAnexarArquivo, &QToolButton::clicked, this, &TF_Notify::btnAnexarArquivoClick);
    Connect(btnRemoverAnexo, &QToolButton::clicked, this, &TF_Notify::btnRemoverAnexoClick);
    Connect(lvAnexos, &QTreeWidget::itemDoubleClicked, this, &TF_Notify::lvAnexosDblClick);
}

// Prepares the form for one process and one list of parties. The process id must be stored first,
// because both the sender query and the choice of addresses depend on it. listaAnexos is left as
// it is, and FormShow displays whatever it holds.
void TF_Notify::gerenciarNotificacoes(int idTipoProcesso, const QString &tabela,
                                      const TListaEntidades &ListaEntidade,
                                      long long vCodigoEmpresa, bool vExibiListaAnexos)
{
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = vCodigoEmpresa;
    pnlAnexo->setVisible(vExibiListaAnexos);
    meMensagens->setFixedHeight(vExibiListaAnexos ? AlturaMensagemComAnexos
                                                  : AlturaMensagemSemAnexos);
    // Reopening the query, which returns no rows, drops the recipients of an earlier call.
    qryDestinatario->Close();
    qryDestinatario->Open();
    AbreRemetentes();
    // Must be assigned before alimentarGridDestinatario, which reads the member. It is also used
    // on sending to find the party behind each row.
    ListaEntidades = ListaEntidade;
    alimentarGridDestinatario();
}

void TF_Notify::AbreRemetentes()
{
    qryRemetente->Close();
    qryRemetente->ParamByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"))
        .SetValue(Variant(idProcesso));
    qryRemetente->ParamByName(QStringLiteral("USUARIO")).SetAsString(UsuarioAtual().trimmed());
    qryRemetente->Open();
    // Emptied first, so a second call does not repeat the senders.
    cmbRemetente->clear();
    for (qryRemetente->First(); !qryRemetente->Eof(); qryRemetente->Next())
        cmbRemetente->addItem(qryRemetente->FieldByName("REMETENTE_DEFAULT")->AsString());
    // The process's default sender comes first.
    cmbRemetente->setCurrentIndex(cmbRemetente->count() > 0 ? 0 : -1);
}

// Appends one selected row per party, with the party's addresses of the process's type joined in a
// single field. A party without such an address still gets a row, with the field empty, and the
// user can type one.
void TF_Notify::alimentarGridDestinatario()
{
    const QString tipo = TipoEmailProcesso(idProcesso);
    for (const auto &entidade : ListaEntidades) {
        qryEntidade->Close();
        qryEntidade->ParamByName(QStringLiteral("ID_ENTIDADE"))
            .SetValue(Variant(entidade->idEntidade));
        qryEntidade->Open();
        // Code and name repeat on each row of the join, so they are taken once from the first row,
        // before the loop moves on.
        const Variant codigo = qryEntidade->FieldByName("CODIGO_ENTIDADE")->Value();
        const Variant nome = qryEntidade->FieldByName("NOME")->Value();
        QStringList emails;
        for (qryEntidade->First(); !qryEntidade->Eof(); qryEntidade->Next()) {
            const Field *email = qryEntidade->FieldByName("EMAIL");
            if (!email->IsNull() && qryEntidade->FieldByName("TIPO_MAIL")->AsString() == tipo)
                emails << email->AsString();
        }
        qryEntidade->Close();

        qryDestinatario->Append();
        qryDestinatario->FieldByName(Selecionado)->SetAsInteger(1);
        qryDestinatario->FieldByName("ID_ENTIDADE")->SetValue(Variant(entidade->idEntidade));
        qryDestinatario->FieldByName("CODIGO_CLIENTE")->SetValue(codigo);
        qryDestinatario->FieldByName("RAZAO_SOCIAL")->SetValue(nome);
        // The ";" is also the separator by which GravaEmailsDaEntidade splits the field again.
        qryDestinatario->FieldByName("EMAIL")->SetAsString(emails.join(u';'));
        qryDestinatario->Post();
    }
    qryDestinatario->First();
}

void TF_Notify::FormShow()
{
    TF_Single_Form5::FormShow();
    // The tree is rebuilt from listaAnexos on each showing, so files added before the form
    // appeared are listed and none appears twice.
    lvAnexos->clear();
    for (const auto &anexo : listaAnexos)
        MostraAnexo(*anexo);
}

void TF_Notify::MostraAnexo(const TAnexo &anexo)
{
    // Passing the tree as parent inserts the item and gives the tree its ownership, so the pointer
    // need not be kept.
    new QTreeWidgetItem(lvAnexos, {anexo.nomeArquivo, anexo.tamanhoArquivo});
}

void TF_Notify::btnEmailDestinatarioClick()
{
    if (qryDestinatario->IsEmpty())
        return;
    const QString tipo = TipoEmailProcesso(idProcesso);
    // The search dialog takes plain SQL text: the party is an integer id of the recipient list
    // and the type one of the fixed codes, never text typed by the user.
    const QString sql = QStringLiteral(R"(
SELECT EE.EMAIL "Email",
       CASE COALESCE(EE.TIPO_MAIL, 'PE')
            WHEN 'FI' THEN 'Financeiro'
            WHEN 'FA' THEN 'Faturamento'
            WHEN 'CO' THEN 'Comercial'
            WHEN 'EX' THEN 'Exportação'
            WHEN 'PE' THEN 'Pessoal'
            WHEN 'CP' THEN 'Compras'
            ELSE 'Transferencia de Arquivos'
       END "Tipo de Email"
  FROM ORBEQ_VEN.ENTIDADE_EMAIL EE
 WHERE EE.ID_ENTIDADE = %1
   AND COALESCE(EE.TIPO_MAIL, 'PE') <> '%2'
)")
                            .arg(qryDestinatario->FieldByName("ID_ENTIDADE")->AsInteger())
                            .arg(tipo.isEmpty() ? QStringLiteral("TODOS") : tipo);
    // Result column 1 is the address that is added to the recipient; the search starts on column
    // 2, the type.
    const Variant escolhido = F_PesquisaGlobal2->Open(sql, 1, 2, 3, pgWordSearch);
    if (escolhido.IsNullOrEmpty())
        return;
    Field *email = qryDestinatario->FieldByName("EMAIL");
    const QString atual = email->AsString();
    qryDestinatario->Edit();
    // The choice is added to the text already there: "A" and a chosen "B" give "A;B". An empty
    // field receives just "B", without a leading separator.
    email->SetAsString(atual.isEmpty() ? escolhido.AsString()
                                       : atual + u';' + escolhido.AsString());
    qryDestinatario->Post();
}

void TF_Notify::btnLocalizarAssuntoClick()
{
    const QString sql = QStringLiteral(R"(
SELECT AT.ID_AUTO_TEXTO "Código", AT.ASSUNTO "Assunto", AT.MENSAGEM "Mensagem"
  FROM ORBEQ.AUTO_TEXTO AT
 WHERE AT.ID_PROCESSO_NOTIFICACAO = %1
)")
                            .arg(idProcesso);
    // Column 1 is the id of the template, which is then used to look up its texts. Cancelling
    // returns null and changes nothing.
    const Variant modelo = F_PesquisaGlobal2->Open(sql, 1, 2, 3, pgWordSearch);
    if (modelo.IsNull())
        return;
    const QString doProcesso = QStringLiteral("ID_PROCESSO_NOTIFICACAO = %1").arg(idProcesso);
    // Fetches one column of the chosen template, so each text costs a lookup of its own. The
    // lookup is also restricted to the current process.
    const auto campo = [&](const char *nome) {
        return BuscaValor(QStringLiteral("ORBEQ.AUTO_TEXTO"), QLatin1String(nome),
                          QStringLiteral("ID_AUTO_TEXTO"), doProcesso, modelo)
            .AsString();
    };
    // The subject is replaced, but the message is appended as a new paragraph, so text already
    // typed is kept.
    edtAssunto->setText(campo("ASSUNTO"));
    meMensagens->appendPlainText(campo("MENSAGEM"));
}

// Refuses a file whose name is already in the list, whatever its folder or letter case: "Nota.pdf"
// and "nota.pdf" collide. The name is the key by which removal and opening find a file, so it has
// to stay unique. The caller adds the line to the tree only when this returns true.
bool TF_Notify::adicionarAnexo(const TAnexo &anexo, long long idEntidade)
{
    const bool jaAnexado =
        std::any_of(listaAnexos.begin(), listaAnexos.end(), [&](const auto &existente) {
            return existente->nomeArquivo.compare(anexo.nomeArquivo, Qt::CaseInsensitive) == 0;
        });
    if (jaAnexado) {
        Dialogs().Warning("ATENÇÃO: O Arquivo \" " + anexo.nomeArquivo +
                          "\" já foi anexado. Por favor verifique.");
        return false;
    }
    // The list keeps its own copy, so the party id set here does not change the caller's object.
    auto copia = std::make_shared<TAnexo>(anexo);
    copia->idEntidade = idEntidade;
    listaAnexos.push_back(std::move(copia));
    return true;
}

void TF_Notify::removerAnexo(const QString &arquivo)
{
    const auto anexo =
        std::find_if(listaAnexos.begin(), listaAnexos.end(), [&](const auto &existente) {
            return existente->nomeArquivo.compare(arquivo, Qt::CaseInsensitive) == 0;
        });
    // An unknown name leaves the list unchanged. One match is enough, since adicionarAnexo does
    // not accept a second file of the same name.
    if (anexo != listaAnexos.end())
        listaAnexos.erase(anexo);
}

void TF_Notify::btnAnexarArquivoClick()
{
    // Every file may be attached.
    const QString arquivo = Dialogs().OpenFileName(QString(), QStringLiteral("*"), QString());
    // Covers a cancelled dialog, which gives an empty name, and a path that is not an existing
    // file.
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return;
    TAnexo anexo;
    anexo.nomeArquivo = QFileInfo(arquivo).fileName();
    anexo.caminhoArquivo = arquivo;
    anexo.tamanhoArquivo = getTamanhoArquivoFormatado(arquivo);
    // The tree gets its line only after the list has accepted the file, which keeps the two in
    // step.
    if (adicionarAnexo(anexo, 0))
        MostraAnexo(anexo);
}

void TF_Notify::btnRemoverAnexoClick()
{
    QTreeWidgetItem *linha = lvAnexos->currentItem();
    if (!linha)
        return;
    // Column 0 holds the file name. It is read before the item is destroyed, and deleting the item
    // also takes it out of the tree.
    removerAnexo(linha->text(0));
    delete linha;
}

void TF_Notify::lvAnexosDblClick()
{
    const QTreeWidgetItem *linha = lvAnexos->currentItem();
    if (!linha)
        return;
    for (const auto &anexo : listaAnexos) {
        if (anexo->nomeArquivo.compare(linha->text(0), Qt::CaseInsensitive) == 0) {
            // The tree shows only the name, so the full path has to come from listaAnexos.
            Dialogs().OpenDocument(anexo->caminhoArquivo);
            return;
        }
    }
}

void TF_Notify::btnEnviarClick()
{
    if (Dialogs().Confirmation(QStringLiteral("Deseja Enviar as Notificações?")) != mrYes)
        return;
    try {
        EnviaNotificacoes();
    } catch (const EAbort &) {
        // Both handlers drop the half-built list. An abort is passed on without a message, while
        // other errors end here as a warning and leave the form open.
        listaNotificacoes.clear();
        throw;
    } catch (const std::exception &erro) {
        listaNotificacoes.clear();
        Dialogs().Warning("Erro: " + ExceptionMessage(erro));
    }
}

void TF_Notify::EnviaNotificacoes()
{
    // A row still being edited has to be settled before the code below reads the rows by index.
    qryDestinatario->CheckBrowseMode();
    // A refused send leaves the composer open with everything the user entered.
    if (!ExisteDestinatarioSelecionado()) {
        Dialogs().Warning(QStringLiteral(
            "ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."));
        return;
    }
    alimentarListaNotificacoes();
    // A rejected address ends the attempt before anything is queued. The list is discarded, as the
    // next attempt builds it again from the grid.
    if (!validarListaDeEmail(listaNotificacoes)) {
        listaNotificacoes.clear();
        return;
    }
    const std::vector<bool> gravadas = GravaFilaNotificacoes(listaNotificacoes);
    // Only recipients whose notification was stored enter entidadesNotificadas, matched with their
    // flag by position.
    for (size_t i = 0; i < listaNotificacoes.size() && i < gravadas.size(); ++i) {
        if (gravadas[i] && listaNotificacoes[i]->Entidade)
            entidadesNotificadas.push_back(listaNotificacoes[i]->Entidade->idEntidade);
    }
    // Reads listaNotificacoes together with the flags, so it must run before the list is cleared.
    GravaEmailsEntidade(gravadas);
    // The success message appears only when all were stored. GravaNotificacao has already shown an
    // error for each one that failed.
    if (std::all_of(gravadas.begin(), gravadas.end(), [](bool gravada) { return gravada; }))
        Dialogs().Warning(QStringLiteral("Notificações Geradas com Sucesso!"));
    listaNotificacoes.clear();
    Close();
}

// Reads the rows by index and does not move the query's cursor, so the user's current row stays
// where it is.
bool TF_Notify::ExisteDestinatarioSelecionado() const
{
    const Field *selecionado = qryDestinatario->FieldByName(Selecionado);
    for (int linha = 0; linha < qryDestinatario->RecordCount(); ++linha) {
        if (qryDestinatario->ValueAt(linha, selecionado).AsInteger() == 1)
            return true;
    }
    return false;
}

// Builds one notification per selected row. Subject, message and sender are the same for all;
// addresses, name and key come from the row. The texts still contain their placeholders, which are
// replaced for each recipient when the queue is written.
void TF_Notify::alimentarListaNotificacoes()
{
    listaNotificacoes.clear();
    const Field *selecionado = qryDestinatario->FieldByName(Selecionado);
    const Field *idEntidade = qryDestinatario->FieldByName("ID_ENTIDADE");
    const Field *razaoSocial = qryDestinatario->FieldByName("RAZAO_SOCIAL");
    const Field *email = qryDestinatario->FieldByName("EMAIL");
    for (int linha = 0; linha < qryDestinatario->RecordCount(); ++linha) {
        if (qryDestinatario->ValueAt(linha, selecionado).AsInteger() != 1)
            continue;
        const Variant id = qryDestinatario->ValueAt(linha, idEntidade);
        auto notificacao = std::make_unique<TNotificacoes>();
        notificacao->assunto = edtAssunto->text();
        notificacao->mensagem = meMensagens->toPlainText();
        notificacao->remetente = cmbRemetente->currentText();
        notificacao->destinatario = qryDestinatario->ValueAt(linha, email).AsString();
        notificacao->tabela = vTabela;
        // The key stored with the notification is the party's id as text, to be read together with
        // the table name in tabela.
        notificacao->chave = id.AsString();
        notificacao->nome = qryDestinatario->ValueAt(linha, razaoSocial).AsString();
        notificacao->idProcesso = idProcesso;
        notificacao->codigoEmpresa = codigoEmpresa;
        // Each notification gets the complete list; GravaNotificacao asks AnexosDoDestinatario for
        // the files to store.
        notificacao->ListaAnexos = listaAnexos;
        // Finds the party given to gerenciarNotificacoes by the id of the row, so the order of the
        // grid does not matter.
        const auto entidade =
            std::find_if(ListaEntidades.begin(), ListaEntidades.end(),
                         [&](const auto &e) { return e->idEntidade == id.AsInteger(); });
        if (entidade != ListaEntidades.end())
            notificacao->Entidade = *entidade;
        listaNotificacoes.push_back(std::move(notificacao));
    }
}

void TF_Notify::GravaEmailsEntidade(const std::vector<bool> &gravadas)
{
    const QString tipo = TipoEmailProcesso(idProcesso);
    for (size_t i = 0; i < listaNotificacoes.size() && i < gravadas.size(); ++i) {
        // Only the addresses of an e-mail that is really queued become the party's.
        if (!gravadas[i])
            continue;
        const TNotificacoes &notificacao = *listaNotificacoes[i];
        try {
            // An empty type is saved as 'PE', the same default that the queries of this form give
            // to an address without a type. A database error skips only this party, and the loop
            // goes on.
            GravaEmailsDaEntidade(notificacao.Entidade->idEntidade,
                                  tipo.isEmpty() ? QStringLiteral("PE") : tipo,
                                  notificacao.destinatario);
        } catch (const DatabaseError &) {
            // The e-mail is queued already; keeping its addresses is a convenience.
        }
    }
}

// Rewrites the selection mark of each recipient: marca receives the current value and returns the
// new one. The three selection buttons differ only in the function they pass.
void TF_Notify::MarcaDestinatarios(const std::function<int(int)> &marca)
{
    qryDestinatario->CheckBrowseMode();
    // The loop moves the cursor through the rows, so the position is remembered here and restored
    // at the end.
    const int atual = qryDestinatario->CurrentRow();
    // Keeps the grid from following each step and edit of the loop. EnableControls comes after the
    // return to the old row, so the user sees only the final state.
    qryDestinatario->DisableControls();
    for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next()) {
        Field *selecionado = qryDestinatario->FieldByName(Selecionado);
        qryDestinatario->Edit();
        selecionado->SetAsInteger(marca(static_cast<int>(selecionado->AsInteger())));
        qryDestinatario->Post();
    }
    // A negative row means there was no position to go back to.
    if (atual >= 0)
        qryDestinatario->MoveTo(atual);
    qryDestinatario->EnableControls();
}

void TF_Notify::b_SelecionarTodosClick()
{
    MarcaDestinatarios([](int) { return 1; });
}

void TF_Notify::b_DesmarcarTodosClick()
{
    MarcaDestinatarios([](int) { return 0; });
}

void TF_Notify::b_InverterSelecaoClick()
{
    // Any value other than 1 counts as unselected and becomes 1, so the result is either 0 or 1.
    MarcaDestinatarios([](int marcado) { return marcado == 1 ? 0 : 1; });
}
