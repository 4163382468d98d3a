// The e-mail composer against the test cluster: how it is prepared, the recipients' ticks and
// addresses, the attachments, the templates, and sending with its checks.
#include "core/notify/tf_notify.h"

#include "core/dialogs/tf_pesquisa_global2.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/core/notify/notify_teste.h"
#include "tests/core/routines/sessao_teste.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vex::platform;
using vex::test::ContaAdmin;
using vex::test::ExecAdmin;
using vex::test::LinhasAdmin;

namespace {

using Linhas = std::vector<std::vector<std::string>>;
using Textos = std::vector<QString>;

// Handed to the composer by Prepara and expected back unchanged in the tabela column of the queued
// rows.
const char *const Tabela = "ORBEQ_MAT.PROCESSO_COMPRA";

// Fixed rows are seeded once for the suite. The queue and the e-mail addresses are reset before
// each test, because a successful send writes to both and the next test counts on the starting
// values.
class TF_NotifyTest : public testing::Test {
public:
    static void SetUpTestSuite()
    {
        vex::test::InstalaRecusasDoServidor();
        // Deleting the fixed ids before inserting them lets the suite run repeatedly on one
        // cluster. Process 1 has no default sender and process 2 has one, which separates the two
        // sender cases. Template 503 belongs to process 1 so that a picker for process 2 can be
        // seen to leave it out. The employee's username has a blank on each side while the session
        // logs in without them, so finding the user's own addresses depends on a match that
        // ignores those blanks.
        ExecAdmin(R"(
            DELETE FROM orbeq.processo_notificacao WHERE id_processo_notificacao IN (1, 2);
            INSERT INTO orbeq.processo_notificacao
                (id_processo_notificacao, descricao, remetente_default)
            VALUES (1, 'Financeiro', NULL), (2, 'Compras', 'compras@empresa.com.br');
            DELETE FROM orbeq.auto_texto WHERE id_auto_texto IN (501, 502, 503);
            INSERT INTO orbeq.auto_texto
                (id_auto_texto, id_processo_notificacao, nome, assunto, mensagem)
            VALUES (501, 2, 'Cotação', 'Cotação <NUMERO_PROCESSO>', 'Segue a cotação.'),
                   (502, 2, 'Lembrete', 'Lembrete', 'Aguardamos sua proposta.'),
                   (503, 1, 'Cobrança', 'Cobrança', 'Título em aberto.');
            DELETE FROM orbeq_ven.entidade WHERE id_entidade IN (31, 32, 33, 90);
            INSERT INTO orbeq_ven.entidade (id_entidade, codigo_entidade, nome)
            VALUES (31, 1001, 'FORNECEDOR ALFA'), (32, 1002, 'FORNECEDOR BETA'),
                   (33, 1003, 'FORNECEDOR GAMA'), (90, 9000, 'COMPRADOR');
            DELETE FROM orbeq_rh.funcionario WHERE codigo_funcionario = 900;
            INSERT INTO orbeq_rh.funcionario (codigo_funcionario, nome, username, id_entidade)
            VALUES (900, 'COMPRADOR', ' NOTIFY_COMPOSITOR ', 90);
        )");
        // The template and address pickers run on this shared form, so it must exist before a test
        // clicks either button. It is created only once and is not freed here.
        if (!F_PesquisaGlobal2)
            Application::Instance().CreateForm(F_PesquisaGlobal2);
    }

    TF_NotifyTest()
    {
        // With the queue empty at the start, tests can compare absolute counts and whole result
        // sets instead of differences.
        vex::test::EsvaziaFila();
        // The party of 31 has two purchasing addresses, a financial one and one without type.
        ExecAdmin(R"(
            DELETE FROM orbeq_ven.entidade_email WHERE id_entidade IN (31, 32, 33, 90);
            INSERT INTO orbeq_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)
            SELECT nextval('orbeq_ven.sq_entidade_email'), e.*
              FROM (VALUES (31, 'CP', 'a1@alfa.com.br'), (31, 'FI', 'fin@alfa.com.br'),
                           (31, 'CP', 'a2@alfa.com.br'), (31, NULL, 'socio@alfa.com.br'),
                           (32, 'CP', 'b@beta.com.br'), (33, 'FI', 'fin@gama.com.br'),
                           (90, 'CP', 'comprador@empresa.com.br'),
                           (90, 'PE', 'pessoal@empresa.com.br')) e;
        )");
        // The form comes last: the members, including the logged-in session, are built before this
        // constructor's body, and the addresses it will read are in place by now.
        form = CreateForm<TF_Notify>();
    }

    // The destructor's body runs before the members are destroyed, so the form goes while the
    // session, the scripted dialogs and the folder still exist.
    ~TF_NotifyTest() override { form->Free(); }

    // Gives each case of a table-driven test an untouched composer while the database rows stay as
    // they are. Pointers to the old form's widgets or queries must not be used afterwards, and
    // Prepara has to be called again.
    void Recria()
    {
        form->Free();
        form = CreateForm<TF_Notify>();
    }

    // The three suppliers, each with the process number and its own name as tags.
    void Prepara(int processo = 2, bool exibeAnexos = true,
                 std::vector<long long> ids = {31, 32, 33})
    {
        // Without this, a second call in the same test would add its parties to those of the
        // first.
        entidades.clear();
        for (const long long id : ids) {
            auto entidade = std::make_shared<TEntidade>(id);
            // The order of these calls matters: AFailedRecipientKeepsNoNewAddress reaches the
            // second tag, <FORNECEDOR>, as ListaTags[1].
            entidade->adicionarTag("<NUMERO_PROCESSO>", Variant(15));
            entidade->adicionarTag("<FORNECEDOR>", Variant(id == 31   ? "ALFA"
                                                           : id == 32 ? "BETA"
                                                                      : "GAMA"));
            // Left without a value because the composer fills it in when sending, with the names
            // of the files that go to that party.
            entidade->adicionarTag("<LISTA_ANEXO>", Variant());
            entidades.push_back(entidade);
        }
        // The 3 is the company code, which the sending test expects in codigo_empresa. The fixture
        // keeps its own pointers to the parties, so a test can still change a tag after this call
        // and have the send use it.
        form->gerenciarNotificacoes(processo, Tabela, entidades, 3, exibeAnexos);
    }

    // The recipient list as the grid shows it: tick, party, code, name, addresses.
    Linhas Destinatarios() const
    {
        // Values are read by row number rather than by moving through the query, so the current
        // row stays put. TickButtonsChangeEveryRecipient relies on that, since it reads the ticks
        // before it checks the row.
        Query &q = *form->qryDestinatario;
        Linhas linhas;
        for (int linha = 0; linha < q.RecordCount(); ++linha) {
            std::vector<std::string> valores;
            for (const char *campo :
                 {"SELECIONADO", "ID_ENTIDADE", "CODIGO_CLIENTE", "RAZAO_SOCIAL", "EMAIL"})
                valores.push_back(q.ValueAt(linha, q.FieldByName(campo)).AsString().toStdString());
            linhas.push_back(valores);
        }
        return linhas;
    }

    std::vector<int> Marcas() const
    {
        // Only the first value of each row, SELECIONADO, is used; it must be 1 or 0 as text, since
        // std::stoi throws on an empty string.
        std::vector<int> marcas;
        for (const auto &linha : Destinatarios())
            marcas.push_back(std::stoi(linha[0]));
        return marcas;
    }

    Textos Remetentes() const
    {
        // Items keep the order of the combo box, and an empty first item is kept as an empty
        // string, which is how a process without a default sender shows up.
        Textos itens;
        for (int i = 0; i < form->cmbRemetente->count(); ++i)
            itens.push_back(form->cmbRemetente->itemText(i));
        return itens;
    }

    Textos LinhasAnexos() const
    {
        Textos linhas;
        for (int i = 0; i < form->lvAnexos->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = form->lvAnexos->topLevelItem(i);
            // Joins the name and size columns, so a 12-byte file made by Anexo reads "primeiro.pdf
            // | 12 bytes".
            linhas.push_back(item->text(0) + " | " + item->text(1));
        }
        return linhas;
    }

    // What the user does in the grid: a tick, or the addresses typed into the e-mail cell.
    void Marca(int linha, bool marcada)
    {
        // Writing through the grid's model, not straight into the query, takes the same path as a
        // user's edit.
        auto *modelo = form->grdDestinatarios->Model();
        modelo->setData(modelo->index(linha, 0), marcada ? Qt::Checked : Qt::Unchecked,
                        Qt::CheckStateRole);
    }
    void DigitaEmail(int linha, const QString &email)
    {
        auto *modelo = form->grdDestinatarios->Model();
        // The grid has no column for the party's id, so the addresses are column 3 here but index
        // 4 in a row from Destinatarios.
        modelo->setData(modelo->index(linha, 3), email, Qt::EditRole);
    }

    // The file really exists, but the size label is made up by hand, as a caller would supply it.
    // The party is left unset, so its idEntidade stays 0 until the composer's copy is given one.
    TAnexo Anexo(const QString &nome, int bytes)
    {
        TAnexo anexo;
        anexo.nomeArquivo = nome;
        anexo.caminhoArquivo = pasta.Arquivo(nome, QByteArray(bytes, 'x'));
        anexo.tamanhoArquivo = QString::number(bytes) + " bytes";
        return anexo;
    }

    // Shows the composer modally as its callers do; the script works it and must close it.
    void Mostra(std::function<void(TF_Notify &)> script)
    {
        // The script must be registered before ShowModal, which returns only once the form has
        // closed. Verify comes after that, when the dialogs the script expected have had their
        // chance to appear.
        dialogs.ExpectModal<TF_Notify>(std::move(script));
        form->ShowModal();
        dialogs.Verify();
    }

    static Linhas EnderecosCP(int idEntidade)
    {
        // Ids come from a sequence, so ordering by them lists the seeded addresses first and those
        // saved by a send after them.
        return LinhasAdmin("SELECT email FROM orbeq_ven.entidade_email WHERE id_entidade = " +
                           std::to_string(idEntidade) +
                           " AND tipo_mail = 'CP' ORDER BY id_entidade_email");
    }

    ScriptedDialogs dialogs;
    // The name must match the seeded employee's username apart from its outer blanks; through that
    // employee the composer finds party 90 and offers its addresses as senders.
    vex::test::SessaoDaBiblioteca sessao{"NOTIFY_COMPOSITOR"};
    vex::test::PastaDeAnexos pasta;
    TListaEntidades entidades;
    TF_Notify *form = nullptr;
};

// One ticked recipient per party, in the caller's order, with only the addresses of the process's
// type; the senders are the process's default, then the user's own addresses.
TEST_F(TF_NotifyTest, PreparesRecipientsAndSenders)
{
    // Process 2 takes addresses of type CP and process 1 those of type FI. Party 31 has two of
    // type CP, so its cell joins them with a semicolon in the order they were inserted; its FI
    // address and the one without a type stay out. A party with nothing of the right type is still
    // listed and ticked, with an empty cell, and the send checks deal with it later.
    const struct {
        const char *rotulo;
        int processo;
        std::vector<long long> ids;
        Linhas destinatarios;
        Textos remetentes;
    } casos[] = {
        {"purchasing",
         2,
         {31, 32, 33},
         {{"1", "31", "1001", "FORNECEDOR ALFA", "a1@alfa.com.br;a2@alfa.com.br"},
          {"1", "32", "1002", "FORNECEDOR BETA", "b@beta.com.br"},
          {"1", "33", "1003", "FORNECEDOR GAMA", ""}},
         {"compras@empresa.com.br", "comprador@empresa.com.br", "pessoal@empresa.com.br"}},
        {"financial, without a default sender",
         1,
         {31, 32, 33},
         {{"1", "31", "1001", "FORNECEDOR ALFA", "fin@alfa.com.br"},
          {"1", "32", "1002", "FORNECEDOR BETA", ""},
          {"1", "33", "1003", "FORNECEDOR GAMA", "fin@gama.com.br"}},
         {"", "comprador@empresa.com.br", "pessoal@empresa.com.br"}},
        {"the caller's order",
         2,
         {33, 31},
         {{"1", "33", "1003", "FORNECEDOR GAMA", ""},
          {"1", "31", "1001", "FORNECEDOR ALFA", "a1@alfa.com.br;a2@alfa.com.br"}},
         {"compras@empresa.com.br", "comprador@empresa.com.br", "pessoal@empresa.com.br"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        Recria();
        Prepara(caso.processo, true, caso.ids);
        EXPECT_EQ(Destinatarios(), caso.destinatarios);
        EXPECT_EQ(Remetentes(), caso.remetentes);
        // The first item is preselected, so the process's default is used unless the user picks
        // another; for process 1 that item is empty, which later makes the send ask for a sender.
        EXPECT_EQ(form->cmbRemetente->currentIndex(), 0);
    }
}

// The attachment panel shows only when asked for, and the text box takes the room otherwise.
TEST_F(TF_NotifyTest, ShowsTheAttachmentPanelOnlyWhenAsked)
{
    for (const bool exibe : {true, false}) {
        SCOPED_TRACE(exibe ? "with attachments" : "without attachments");
        Recria();
        Prepara(2, exibe);
        // The form is never shown in this test, so isVisible would be false either way;
        // isVisibleTo asks whether the panel would appear once the form does.
        EXPECT_EQ(form->pnlAnexo->isVisibleTo(form), exibe);
        // Hiding the panel gives its room to the text box: 378 - 248 = 130 pixels.
        EXPECT_EQ(form->meMensagens->height(), exibe ? 248 : 378);
        EXPECT_EQ(form->windowTitle(), "Notificação");
    }
}

// The three buttons tick all, clear all and reverse each tick, leaving the current row alone.
TEST_F(TF_NotifyTest, TickButtonsChangeEveryRecipient)
{
    Prepara();
    // One cleared tick makes the start 1, 0, 1, so reversing must give 0, 1, 0. From a uniform
    // start a reversal would look the same as clearing or ticking the whole list.
    Marca(1, false);
    // Parks the current row away from the first one, so a button that walked the rows without
    // coming back would be caught by the last check.
    form->qryDestinatario->MoveTo(2);
    form->b_InverterSelecao->click();
    EXPECT_EQ(Marcas(), (std::vector<int>{0, 1, 0}));
    form->b_DesmarcarTodos->click();
    EXPECT_EQ(Marcas(), (std::vector<int>{0, 0, 0}));
    form->b_SelecionarTodos->click();
    EXPECT_EQ(Marcas(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(form->qryDestinatario->CurrentRow(), 2);
}

// The e-mail cell is edited as several lines and what is typed becomes the recipient's
// addresses; code and name cannot be edited in the grid.
TEST_F(TF_NotifyTest, EditsTheAddressesAsSeveralLines)
{
    Prepara();
    QAbstractItemView *grade = form->grdDestinatarios->View();
    auto *modelo = form->grdDestinatarios->Model();
    const QModelIndex celula = modelo->index(0, 3);
    QAbstractItemDelegate *delegado = grade->itemDelegateForColumn(3);
    ASSERT_NE(delegado, nullptr);
    // The editor is built through the delegate as the view would do it, but held here, so it is
    // destroyed at the end of the test, which also takes it off the viewport.
    std::unique_ptr<QWidget> editor(
        delegado->createEditor(grade->viewport(), QStyleOptionViewItem(), celula));
    auto *texto = qobject_cast<QPlainTextEdit *>(editor.get());
    ASSERT_NE(texto, nullptr);
    delegado->setEditorData(editor.get(), celula);
    EXPECT_EQ(texto->toPlainText(), "a1@alfa.com.br;a2@alfa.com.br");
    texto->setPlainText("a1@alfa.com.br;\nnovo@alfa.com.br");
    delegado->setModelData(editor.get(), modelo, celula);
    // The line break is stored exactly as typed, next to the semicolon; nothing is tidied when the
    // cell is left.
    EXPECT_EQ(Destinatarios()[0][4], "a1@alfa.com.br;\nnovo@alfa.com.br");
    EXPECT_FALSE(modelo->flags(modelo->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(modelo->flags(modelo->index(0, 2)) & Qt::ItemIsEditable);
}

// A picked file is attached for every recipient and listed with its size; the same name in
// another case is refused with a warning; a cancelled pick or a missing file adds nothing.
TEST_F(TF_NotifyTest, AttachesAPickedFileOnce)
{
    Prepara();
    // 1025 bytes is one more than 1024, and the list shows "1 Kb", so the fraction is dropped from
    // the label.
    const QString caminho = pasta.Arquivo("Proposta.pdf", QByteArray(1025, 'x'));
    dialogs.ExpectOpenFile().Answer(caminho);
    form->btnAnexarArquivo->click();
    dialogs.Verify();
    EXPECT_EQ(LinhasAnexos(), (Textos{"Proposta.pdf | 1 Kb"}));
    ASSERT_EQ(form->Anexos().size(), 1u);
    EXPECT_EQ(form->Anexos()[0]->caminhoArquivo, caminho);
    // An idEntidade of 0 means the file goes to each recipient rather than to a single party.
    EXPECT_EQ(form->Anexos()[0]->idEntidade, 0);

    // A second folder is needed because on a file system that ignores case, PROPOSTA.PDF would
    // overwrite the first file. It also gives the two files different paths, so the refusal can
    // only come from the name.
    vex::test::PastaDeAnexos outra;
    dialogs.ExpectOpenFile().Answer(outra.Arquivo("PROPOSTA.PDF", "y"));
    dialogs.Expect(Message::Warning,
                   "ATENÇÃO: O Arquivo \" PROPOSTA.PDF\" já foi anexado. Por favor verifique.");
    form->btnAnexarArquivo->click();
    // No message is scripted for the cancelled pick or for the path with no file behind it: both
    // are dropped silently.
    dialogs.ExpectOpenFile().Cancel();
    form->btnAnexarArquivo->click();
    dialogs.ExpectOpenFile().Answer(pasta.Inexistente("sumido.pdf"));
    form->btnAnexarArquivo->click();
    dialogs.Verify();

    EXPECT_EQ(LinhasAnexos(), (Textos{"Proposta.pdf | 1 Kb"}));
    EXPECT_EQ(form->Anexos().size(), 1u);
}

// The composer keeps its own copy of a caller's attachment, for the recipient given.
TEST_F(TF_NotifyTest, KeepsACopyOfTheCallersAttachment)
{
    Prepara();
    TAnexo anexo = Anexo("alfa.pdf", 10);
    EXPECT_TRUE(form->adicionarAnexo(anexo, 31));
    // Renaming the caller's object after the call shows that the composer's entry does not follow
    // it.
    anexo.nomeArquivo = "mudado.pdf";
    ASSERT_EQ(form->Anexos().size(), 1u);
    EXPECT_EQ(form->Anexos()[0]->nomeArquivo, "alfa.pdf");
    EXPECT_EQ(form->Anexos()[0]->idEntidade, 31);
    // The party given to adicionarAnexo is written only into the composer's copy; the caller's
    // object keeps 0.
    EXPECT_EQ(anexo.idEntidade, 0);

    dialogs.Expect(Message::Warning,
                   "ATENÇÃO: O Arquivo \" ALFA.PDF\" já foi anexado. Por favor verifique.");
    // The first file was for party 31 and this one is for each recipient, yet it is refused: names
    // must be unique across the whole list, whoever the file is for.
    TAnexo repetido = Anexo("ALFA.PDF", 3);
    EXPECT_FALSE(form->adicionarAnexo(repetido, 0));
    EXPECT_EQ(form->Anexos().size(), 1u);

    // Removal ignores case as well, so "Alfa.pdf" finds "alfa.pdf".
    form->removerAnexo("Alfa.pdf");
    EXPECT_TRUE(form->Anexos().empty());
}

// Attachments the caller added before showing are listed when the composer shows; the selected
// one is removed by its button, and a double click opens it with the system's program.
TEST_F(TF_NotifyTest, ListsRemovesAndOpensAttachments)
{
    Prepara();
    const TAnexo primeiro = Anexo("primeiro.pdf", 12);
    const TAnexo segundo = Anexo("segundo.xls", 34);
    // Added while the form is still hidden; the list widget is checked only inside the script,
    // because it is filled when the form shows.
    form->adicionarAnexo(primeiro, 0);
    form->adicionarAnexo(segundo, 32);
    Mostra([&](TF_Notify &f) {
        EXPECT_EQ(LinhasAnexos(), (Textos{"primeiro.pdf | 12 bytes", "segundo.xls | 34 bytes"}));
        // Both the double click and the remove button act on the current item, so the second file
        // has to be selected first.
        f.lvAnexos->setCurrentItem(f.lvAnexos->topLevelItem(1));
        f.lvAnexosDblClick();
        // The scripted dialogs record the path the composer asked to open, so the test can compare
        // it with the file's full path.
        EXPECT_EQ(dialogs.OpenedDocuments(), QStringList{segundo.caminhoArquivo});

        f.btnRemoverAnexo->click();
        EXPECT_EQ(LinhasAnexos(), (Textos{"primeiro.pdf | 12 bytes"}));
        ASSERT_EQ(f.Anexos().size(), 1u);
        EXPECT_EQ(f.Anexos()[0]->nomeArquivo, "primeiro.pdf");
        f.Close();
    });
}

// A template of the process replaces the subject and adds its text below what was typed; a
// cancelled pick changes nothing.
TEST_F(TF_NotifyTest, TakesSubjectAndTextFromATemplateOfTheProcess)
{
    Prepara();
    form->edtAssunto->setText("Digitado");
    form->meMensagens->setPlainText("Bom dia.");
    std::vector<long long> codigos;
    dialogs.ExpectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &pesquisa) {
        Query &q = *pesquisa.Query;
        // Collects the codes on offer before choosing one; 503 must be missing, as it belongs to
        // process 1.
        for (int linha = 0; linha < q.RecordCount(); ++linha)
            codigos.push_back(q.ValueAt(linha, q.FieldByName("Código")).AsInteger());
        ASSERT_TRUE(q.Locate("Código", Variant(502)));
        pesquisa.B_OK->click();
    });
    form->btnLocalizarAssunto->click();
    dialogs.Verify();
    // The picker's row order is not part of what is tested, so the codes are sorted before
    // comparing.
    std::sort(codigos.begin(), codigos.end());
    EXPECT_EQ(codigos, (std::vector<long long>{501, 502}));
    EXPECT_EQ(form->edtAssunto->text(), "Lembrete");
    // "Bom dia." and the template's text are joined by a single line break, while "Digitado" in
    // the subject is gone.
    EXPECT_EQ(form->meMensagens->toPlainText(), "Bom dia.\nAguardamos sua proposta.");

    dialogs.ExpectModal<TF_PesquisaGlobal2>(
        [](TF_PesquisaGlobal2 &pesquisa) { pesquisa.B_Cancela->click(); });
    form->btnLocalizarAssunto->click();
    dialogs.Verify();
    EXPECT_EQ(form->edtAssunto->text(), "Lembrete");
    EXPECT_EQ(form->meMensagens->toPlainText(), "Bom dia.\nAguardamos sua proposta.");
}

// The address picker offers the party's addresses of other types, and the one picked is added to
// the current recipient's addresses.
TEST_F(TF_NotifyTest, AddsAnAddressOfAnotherTypeToTheCurrentRecipient)
{
    Prepara();
    // Opens the picker for the current recipient and takes the given address. When oferecidos is
    // not null it first receives the rows on offer; the second use passes null because only the
    // result matters there.
    const auto escolhe = [&](const char *email, Linhas *oferecidos) {
        dialogs.ExpectModal<TF_PesquisaGlobal2>([=](TF_PesquisaGlobal2 &pesquisa) {
            Query &q = *pesquisa.Query;
            if (oferecidos) {
                for (int linha = 0; linha < q.RecordCount(); ++linha) {
                    oferecidos->push_back(
                        {q.ValueAt(linha, q.FieldByName("Email")).AsString().toStdString(),
                         q.ValueAt(linha, q.FieldByName("Tipo de Email"))
                             .AsString()
                             .toStdString()});
                }
            }
            ASSERT_TRUE(q.Locate("Email", Variant(email)));
            pesquisa.B_OK->click();
        });
        form->btnEmailDestinatario->click();
        dialogs.Verify();
    };
    Linhas oferecidos;
    // The button works on the query's current row, so the recipient has to be chosen before the
    // click.
    form->qryDestinatario->MoveTo(0);
    escolhe("socio@alfa.com.br", &oferecidos);
    std::sort(oferecidos.begin(), oferecidos.end());
    // The two CP addresses are not offered, being the process's own type and already in the cell.
    // The address stored with a null type is shown as "Pessoal".
    EXPECT_EQ(oferecidos,
              (Linhas{{"fin@alfa.com.br", "Financeiro"}, {"socio@alfa.com.br", "Pessoal"}}));
    form->qryDestinatario->MoveTo(2);
    escolhe("fin@gama.com.br", nullptr);

    const Linhas destinatarios = Destinatarios();
    // The picked address goes after the existing ones with a semicolon between them. Party 33
    // started with an empty cell, so its address stands alone, with no leading semicolon.
    EXPECT_EQ(destinatarios[0][4], "a1@alfa.com.br;a2@alfa.com.br;socio@alfa.com.br");
    EXPECT_EQ(destinatarios[1][4], "b@beta.com.br");
    EXPECT_EQ(destinatarios[2][4], "fin@gama.com.br");
}

// Each refused send shows its exact message and leaves the composer open with everything the user
// entered; nothing is queued and no address is kept.
TEST_F(TF_NotifyTest, ARefusedSendKeepsTheComposerOpen)
{
    // Each prepara spoils one thing in an otherwise complete message. It takes the fixture because
    // Recria replaces the form for each case. The message names the first ticked party that fails,
    // in list order: party 33 has no CP address, yet the cases that spoil party 31 or 32 report
    // those instead. One bad address refuses the whole cell, and a trailing semicolon counts as an
    // empty address.
    const struct {
        const char *rotulo;
        int processo;
        std::function<void(TF_NotifyTest &)> prepara;
        const char *mensagem;
    } casos[] = {
        {"no recipient ticked", 2, [](TF_NotifyTest &t) { t.form->b_DesmarcarTodos->click(); },
         "ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."},
        {"no sender", 1, [](TF_NotifyTest &) {},
         "É Necessário Informar o Remetente para a Entidade: 31 - FORNECEDOR ALFA!"},
        {"no subject", 2, [](TF_NotifyTest &t) { t.form->edtAssunto->clear(); },
         "É Necessário Informar o Assunto para a Entidade: 31 - FORNECEDOR ALFA!"},
        {"a blank text", 2, [](TF_NotifyTest &t) { t.form->meMensagens->setPlainText("  \n "); },
         "É Necessário Informar uma Mensagem para a Entidade: 31 - FORNECEDOR ALFA!"},
        {"a bad address", 2, [](TF_NotifyTest &t) { t.DigitaEmail(0, "a1@alfa.com.br;a@b.com"); },
         "Email Inválido para a Entidade: 31 - FORNECEDOR ALFA!"},
        {"an address list ending in a semicolon", 2,
         [](TF_NotifyTest &t) { t.DigitaEmail(1, "b@beta.com.br;"); },
         "Email Inválido para a Entidade: 32 - FORNECEDOR BETA!"},
        {"an edit not yet posted is checked", 2,
         [](TF_NotifyTest &t) {
             t.form->qryDestinatario->MoveTo(1);
             // The row is left in edit mode without a post, as when the user clicks Send while
             // still in the cell; the check must see "errado" and not the stored address.
             t.form->qryDestinatario->Edit();
             t.form->qryDestinatario->FieldByName("EMAIL")->SetAsString("errado");
         },
         "Email Inválido para a Entidade: 32 - FORNECEDOR BETA!"},
        {"a party without an address of the process's type", 2,
         [](TF_NotifyTest &t) {
             // Leaves only party 33 ticked, whose cell is empty because its single address is of
             // type FI.
             t.Marca(0, false);
             t.Marca(1, false);
         },
         "É Necessário informar o Email para a Entidade: 33 - FORNECEDOR GAMA!"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        Recria();
        Prepara(caso.processo);
        form->adicionarAnexo(Anexo("geral.pdf", 5), 0);
        form->edtAssunto->setText("Cotação <NUMERO_PROCESSO>");
        form->meMensagens->setPlainText("Segue a cotação.");
        Mostra([&](TF_Notify &f) {
            caso.prepara(*this);
            // The snapshot is taken after prepara, so the comparison below covers the spoiled
            // input as well: the user must get back exactly what was entered, mistakes included.
            const Linhas antes = Destinatarios();
            const QString assunto = f.edtAssunto->text();
            const QString mensagem = f.meMensagens->toPlainText();
            // The question comes before the checks, so a send that is bound to be refused still
            // asks first, and the warning follows the Yes.
            dialogs.Expect(Message::Confirmation, "Deseja Enviar as Notificações?").Answer(mrYes);
            dialogs.Expect(Message::Warning, QString::fromUtf8(caso.mensagem));
            f.btnEnviar->click();

            // A result of mrNone keeps the modal loop running, so the script has to close the form
            // itself afterwards.
            EXPECT_EQ(f.ModalResult(), mrNone);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(Destinatarios(), antes);
            EXPECT_EQ(f.edtAssunto->text(), assunto);
            EXPECT_EQ(f.meMensagens->toPlainText(), mensagem);
            EXPECT_EQ(LinhasAnexos(), (Textos{"geral.pdf | 5 bytes"}));
            EXPECT_EQ(f.Anexos().size(), 1u);
            f.Close();
        });
        EXPECT_EQ(ContaAdmin("SELECT count(*) FROM orbeq.notificacao"), 0);
        EXPECT_EQ(EnderecosCP(31).size(), 2u);
    }
}

// Answering No to the question sends nothing and leaves the composer as it was.
TEST_F(TF_NotifyTest, NoToTheQuestionSendsNothing)
{
    Prepara();
    form->edtAssunto->setText("Cotação");
    form->meMensagens->setPlainText("Texto");
    Mostra([&](TF_Notify &f) {
        // Only the question is scripted, so after a No neither a warning nor a success message
        // should appear.
        dialogs.Expect(Message::Confirmation, "Deseja Enviar as Notificações?").Answer(mrNo);
        f.btnEnviar->click();
        EXPECT_EQ(f.ModalResult(), mrNone);
        f.Close();
    });
    EXPECT_EQ(ContaAdmin("SELECT count(*) FROM orbeq.notificacao"), 0);
    // Callers read this list to learn who was notified, so it has to stay empty when nothing was
    // sent.
    EXPECT_TRUE(form->EntidadesNotificadas().empty());
}

// Sending queues one e-mail per ticked recipient with its own subject, text and files, from the
// chosen sender to the addresses in the grid; the typed addresses become the party's, the success
// is reported and the composer closes.
TEST_F(TF_NotifyTest, SendsOneEmailPerTickedRecipient)
{
    Prepara();
    form->adicionarAnexo(Anexo("geral.pdf", 5), 0);
    form->adicionarAnexo(Anexo("alfa.pdf", 7), 31);
    Mostra([&](TF_Notify &f) {
        // The second tag is written in lower case on purpose: it must still match <FORNECEDOR> and
        // give "Cotação 15 - ALFA" for party 31.
        f.edtAssunto->setText("Cotação <NUMERO_PROCESSO> - <fornecedor>");
        f.meMensagens->setPlainText("Anexos: <LISTA_ANEXO>");
        // Item 0 is the process's default, so choosing item 1 proves that the selected sender is
        // queued, not the default.
        f.cmbRemetente->setCurrentIndex(1);
        // Mixed case separates two uses of the address: the queued e-mail keeps it as typed, while
        // the party's saved copy is in lower case.
        DigitaEmail(0, "a1@alfa.com.br;a2@alfa.com.br;Novo@Alfa.com.br");
        Marca(2, false);
        dialogs.Expect(Message::Confirmation, "Deseja Enviar as Notificações?").Answer(mrYes);
        // Success is reported with the warning kind of message box, so the script must expect that
        // kind.
        dialogs.Expect(Message::Warning, "Notificações Geradas com Sucesso!");
        f.btnEnviar->click();
        // The composer closes itself by setting a result, which is why this script has no Close
        // call.
        EXPECT_NE(f.ModalResult(), mrNone);
    });

    // The left join keeps a notification even if it has no files. Party 31 gets the general file
    // and its own, party 32 only the general one, and the text lists the same names that are
    // stored as attachments. The semicolons in the text come from the composer, the commas from
    // this query.
    EXPECT_EQ(LinhasAdmin(R"(
        SELECT n.chave, n.assunto, n.mensagem, n.remetente, n.destinatario, n.tabela,
               n.codigo_empresa, n.id_processo_notificacao,
               coalesce(string_agg(a.nome_arquivo, ', ' ORDER BY a.id_notificacao_anexo), '')
          FROM orbeq.notificacao n
          LEFT JOIN orbeq.notificacao_anexo a ON a.id_notificacao = n.id_notificacao
         GROUP BY n.id_notificacao ORDER BY n.id_notificacao)"),
              (Linhas{{"31", "Cotação 15 - ALFA", "Anexos: geral.pdf; alfa.pdf",
                       "comprador@empresa.com.br", "a1@alfa.com.br;a2@alfa.com.br;Novo@Alfa.com.br",
                       Tabela, "3", "2", "geral.pdf, alfa.pdf"},
                      {"32", "Cotação 15 - BETA", "Anexos: geral.pdf", "comprador@empresa.com.br",
                       "b@beta.com.br", Tabela, "3", "2", "geral.pdf"}}));
    EXPECT_EQ(EnderecosCP(31),
              (Linhas{{"a1@alfa.com.br"}, {"a2@alfa.com.br"}, {"novo@alfa.com.br"}}));
    EXPECT_EQ(EnderecosCP(32), (Linhas{{"b@beta.com.br"}}));
    EXPECT_EQ(form->EntidadesNotificadas(), (std::vector<long long>{31, 32}));
}

// When a recipient's e-mail is refused, no success is reported, that party keeps no new address,
// and the recipients that were queued keep theirs.
TEST_F(TF_NotifyTest, AFailedRecipientKeepsNoNewAddress)
{
    Prepara();
    // Makes the subject of party 32 "Cotação RECUSAR", which the server's trigger refuses on
    // insert; party 31 keeps "Cotação ALFA" and goes through.
    entidades[1]->ListaTags[1].valor = Variant("RECUSAR");
    Mostra([&](TF_Notify &f) {
        f.edtAssunto->setText("Cotação <FORNECEDOR>");
        f.meMensagens->setPlainText("Texto");
        DigitaEmail(0, "a1@alfa.com.br;novo@alfa.com.br");
        DigitaEmail(1, "b@beta.com.br;nova@beta.com.br");
        Marca(2, false);
        dialogs.Expect(Message::Confirmation, "Deseja Enviar as Notificações?").Answer(mrYes);
        // The server's own text is passed on after the composer's prefix, and no success message
        // is scripted after it.
        dialogs.Expect(Message::Error,
                       "Erro ao gerar Notificação. Erro: notificação recusada pelo servidor");
        f.btnEnviar->click();
        // A failure on the server still closes the composer, unlike a failed check, which keeps it
        // open.
        EXPECT_NE(f.ModalResult(), mrNone);
    });

    // The refusal for party 32 does not undo the row already queued for party 31.
    EXPECT_EQ(LinhasAdmin("SELECT chave FROM orbeq.notificacao"), (Linhas{{"31"}}));
    // Only the party whose e-mail was queued is reported to the caller.
    EXPECT_EQ(form->EntidadesNotificadas(), (std::vector<long long>{31}));
    // The cell held only a1 and novo, yet a2 is still there: a send adds addresses the party lacks
    // and removes none.
    EXPECT_EQ(EnderecosCP(31),
              (Linhas{{"a1@alfa.com.br"}, {"a2@alfa.com.br"}, {"novo@alfa.com.br"}}));
    // The address typed for party 32 is lost along with its refused e-mail, so an address is kept
    // only when its notification was queued.
    EXPECT_EQ(EnderecosCP(32), (Linhas{{"b@beta.com.br"}}));
}

} // namespace
