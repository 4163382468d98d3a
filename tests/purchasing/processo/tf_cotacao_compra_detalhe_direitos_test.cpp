// The rights check of the purchase process detail's handlers that write: a handler the session's
// rights forbid says which right is missing before it asks or shows anything, and writes
// nothing; on a process the user is creating in the same call, what it got meanwhile may still
// change.
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <span>

using namespace vex::test;
using vex::platform::Message;

namespace {

const QString SemAlterar = QStringLiteral("Usuário sem permissão para alterar registros.");
const QString SemIncluir = QStringLiteral("Usuário sem permissão para incluir registros.");
const QString SemExcluir = QStringLiteral("Usuário sem permissão para excluir registros.");

// A handler of the detail form and the refusal it gives.
struct CasoDireito {
    const char *rotulo;
    std::function<void(TF_CotacaoCompraDetalhe &)> aciona;
    const QString *mensagem;
};

class DireitosCotacao : public CotacaoDetalheTeste {
protected:
    // A process with two open participants, a request and their quotation rows.
    void Prepara(int numero)
    {
        NovoProcesso(numero, 2);
        Solicitacao(numero, numero * 10 + 1, 1);
        GeraLinhas(numero);
    }

    // The session's rights, as the rights table says (true denies).
    void Direitos(bool negaInsert, bool negaUpdate, bool negaDelete)
    {
        const auto nega = [](bool negado) { return std::string(negado ? "1" : "0"); };
        Exec(std::string("DELETE FROM orbeq.direito_usuario WHERE username = '") + CompradorLista +
             "'");
        Exec(std::string("INSERT INTO orbeq.direito_usuario (username, no_insert, no_update, "
                         "no_delete) VALUES ('") +
             CompradorLista + "', " + nega(negaInsert) + ", " + nega(negaUpdate) + ", " +
             nega(negaDelete) + ")");
    }

    // What the handlers may write of a process: its participants, their rows and winners, its
    // requests and orders.
    static std::string Estado(int numero)
    {
        const std::string n = std::to_string(numero);
        return Valor("SELECT coalesce(string_agg(f.ordem || ':' || f.encerrada || ':' || "
                     "f.enviou_proposta || ':' || coalesce(f.nome_anexo, '-') || ':' || "
                     "coalesce(to_char(f.sequencial_local_entrega), '-'), ',' ORDER BY f.ordem), "
                     "'') FROM orbeq_mat.cotacao_compra_fornecedor f WHERE f.id_cotacao_compra = " +
                     n) +
               " | " +
               Valor("SELECT count(*) || '/' || coalesce(sum(m.vencedor), 0) FROM "
                     "orbeq_mat.cotacao_compra_material m JOIN orbeq_mat.cotacao_compra_fornecedor "
                     "f ON f.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor WHERE "
                     "f.id_cotacao_compra = " +
                     n) +
               " | " +
               Valor("SELECT count(*) FROM orbeq_mat.solicitacao_compra WHERE numero_processo = " +
                     n) +
               " | " +
               Valor("SELECT count(*) FROM orbeq_mat.ordem_compra WHERE numero_processo = " + n);
    }

    // Runs each handler on the process shown in the detail form: each is refused with its one
    // warning, before anything else shows, and the process stays as it was.
    void ConfereRecusas(int numero, std::span<const CasoDireito> casos)
    {
        const std::string antes = Estado(numero);
        ComDetalhe(numero, [&](TF_CotacaoCompraDetalhe &f) {
            for (const CasoDireito &caso : casos) {
                SCOPED_TRACE(caso.rotulo);
                dialogs->Expect(Message::Warning, *caso.mensagem);
                EXPECT_THROW(caso.aciona(f), vex::platform::EAbort);
                dialogs->Verify();
            }
        });
        EXPECT_EQ(Estado(numero), antes);
    }

    // The prices and freights of a process's participants.
    static std::string Valores(int numero)
    {
        return Valor("SELECT string_agg(coalesce(to_char(m.valor_unitario), '-') || '/' || "
                     "coalesce(to_char(f.valor_frete), '-'), ',' ORDER BY f.ordem) FROM "
                     "orbeq_mat.cotacao_compra_material m JOIN orbeq_mat.cotacao_compra_fornecedor "
                     "f USING (id_cotacao_compra_fornecedor) WHERE f.id_cotacao_compra = " +
                     std::to_string(numero));
    }
};

// Every writing handler, run on a process shown without the update right: each is refused with
// the one warning, before any question, search or file dialog, and the process is as it was.
TEST_F(DireitosCotacao, ReadOnlyViewRefusesEveryHandlerThatWrites)
{
    const CasoDireito casos[] = {
        {"requests added", [](auto &f) { f.b_AdicionaSolicitacaoClick(); }, &SemAlterar},
        {"request removed", [](auto &f) { f.b_ExcluiSolicitacaoClick(); }, &SemAlterar},
        {"participant added", [](auto &f) { f.btnAdicionaFornecedorClick(); }, &SemAlterar},
        {"participant removed", [](auto &f) { f.ExcluiParticipante(1); }, &SemAlterar},
        {"document attached", [](auto &f) { f.AnexarDocumentoFornecedor(1); }, &SemAlterar},
        {"document removed", [](auto &f) { f.ExcluirDocumentoFornecedor(1); }, &SemAlterar},
        {"participant closed", [](auto &f) { f.EncerrarCotacao(1); }, &SemAlterar},
        {"winners determined", [](auto &f) { f.b_vencedorClick(); }, &SemAlterar},
        {"winner changed", [](auto &f) { f.AlterarVencedor(1); }, &SemAlterar},
        {"winners added", [](auto &f) { f.AdicionarRemoverVencedor(1); }, &SemAlterar},
        {"proposal sent", [](auto &f) { f.EnviarProposta(1); }, &SemAlterar},
        {"invitations sent", [](auto &f) { f.b_EnviarConviteClick(); }, &SemAlterar},
        {"closed into orders", [](auto &f) { f.b_FecharCotacaoClick(); }, &SemAlterar},
        {"delivery place searched", [](auto &f) { f.btnLocalEntregaClick(); }, &SemAlterar},
    };
    Prepara(70);
    Direitos(false, true, false);
    ConfereRecusas(70, casos);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// What the state enables again while the process is shown read-only stays off: the winner and
// request buttons after the participants are looked at, and a participant's buttons and freight
// when its row is read again.
TEST_F(DireitosCotacao, ReadOnlyViewKeepsItsButtonsOff)
{
    Prepara(72);
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1, tipo_frete = 'F' WHERE "
         "id_cotacao_compra = 72");
    Direitos(false, true, false);
    ComDetalhe(72, [&](TF_CotacaoCompraDetalhe &f) {
        Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 0 WHERE "
             "id_cotacao_compra = 72 AND ordem = 1");
        f.HabilitaDesabilitaBotaoVencedor();
        SlotFornecedor *s = f.Slot(1);
        ASSERT_NE(s, nullptr);
        s->Q_Fornecedor->Close();
        s->Q_Fornecedor->Open();
        f.rdgFretePorContaClick(1);
        const struct {
            const char *rotulo;
            QWidget *controle;
        } controles[] = {
            {"b_vencedor", f.b_vencedor},
            {"b_AdicionaSolicitacao", f.b_AdicionaSolicitacao},
            {"b_ExcluiSolicitacao", f.b_ExcluiSolicitacao},
            {"btnExcluiFornecedor_1", s->btnExcluiFornecedor},
            {"btnAdicDocumento_1", s->btnAdicDocumento},
            {"btnExcDocumento_1", s->btnExcDocumento},
            {"btnEnviarProposta_1", s->btnEnviarProposta},
            {"edtValorFrete_1", s->edtValorFrete},
        };
        for (const auto &c : controles)
            EXPECT_FALSE(c.controle->isEnabled()) << c.rotulo;
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// A change the read-only view holds (a price and a participant's freight put in by code) is
// dropped on closing: nothing is asked or refused, the form closes and nothing is written.
TEST_F(DireitosCotacao, ClosingTheReadOnlyViewDropsWhatItMayNotWrite)
{
    Prepara(73);
    Direitos(false, true, false);
    const std::string antes = Estado(73) + Valores(73);
    bool fechou = false;
    ComDetalhe(73, [&](TF_CotacaoCompraDetalhe &f) {
        f.Q_Material->Edit();
        f.Q_Material->FieldByName("VALOR_UNITARIO_1")->SetValue(vex::platform::Variant(5));
        vex::platform::Query *participante = f.Slot(1)->Q_Fornecedor;
        participante->Edit();
        participante->FieldByName("VALOR_FRETE")->SetValue(vex::platform::Variant(7));
        f.B_Sair->click();
        fechou = f.ModalResult() != vex::platform::mrNone;
    });
    EXPECT_TRUE(fechou);
    EXPECT_EQ(Estado(73) + Valores(73), antes);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// With the update right the form is editable, and a handler that adds or removes rows still
// needs that right: the refusal names it and comes first.
TEST_F(DireitosCotacao, AddingAndRemovingNeedTheirOwnRights)
{
    const CasoDireito semInclusao[] = {
        {"requests added", [](auto &f) { f.b_AdicionaSolicitacaoClick(); }, &SemIncluir},
        {"participant added", [](auto &f) { f.btnAdicionaFornecedorClick(); }, &SemIncluir},
        {"participant added by the picker", [](auto &f) { f.InsereFornecedor(1, 3); }, &SemIncluir},
        {"closed into orders", [](auto &f) { f.b_FecharCotacaoClick(); }, &SemIncluir},
    };
    const CasoDireito semExclusao[] = {
        {"request removed", [](auto &f) { f.b_ExcluiSolicitacaoClick(); }, &SemExcluir},
        {"participant removed", [](auto &f) { f.ExcluiParticipante(1); }, &SemExcluir},
    };
    struct Tabela {
        const char *rotulo;
        bool negaInsert;
        bool negaDelete;
        std::span<const CasoDireito> casos;
    };
    const Tabela tabelas[] = {
        {"without the insert right", true, false, semInclusao},
        {"without the delete right", false, true, semExclusao},
    };
    Prepara(71);
    for (const Tabela &tabela : tabelas) {
        SCOPED_TRACE(tabela.rotulo);
        Direitos(tabela.negaInsert, false, tabela.negaDelete);
        ConfereRecusas(71, tabela.casos);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// A user without the update right who creates a process works the participant it got in the same
// call: its document is stored; a request, another user's record, is still not taken over.
TEST_F(DireitosCotacao, NewProcessKeepsWhatItGotWorkable)
{
    Direitos(false, true, false);
    QTemporaryDir origem;
    ASSERT_TRUE(origem.isValid());
    const QString arquivo = origem.filePath("proposta.pdf");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    AbreLista();
    dialogs->ExpectModal<TF_CotacaoCompraDetalhe>([&](TF_CotacaoCompraDetalhe &f) {
        f.MainTable->FieldByName("DESCRICAO")->SetValue(vex::platform::Variant("NOVO"));
        f.Grava();
        f.MainTable->Edit();
        f.InsereFornecedor(1, 3);
        f.OpenQueryFornecedor();
        dialogs->ExpectOpenFile().Answer(arquivo);
        f.AnexarDocumentoFornecedor(1);
        dialogs->Expect(Message::Warning, SemAlterar);
        EXPECT_THROW(f.b_AdicionaSolicitacaoClick(), vex::platform::EAbort);
        dialogs->Verify();
        f.B_Sair->click();
    });
    lista->B_Novo->click();
    EXPECT_EQ(Valor("SELECT string_agg(f.codigo_fornecedor || ':' || coalesce(f.nome_anexo, "
                    "'-'), ',') FROM orbeq_mat.cotacao_compra_fornecedor f JOIN "
                    "orbeq_mat.processo_compra p ON f.id_cotacao_compra = "
                    "(SELECT c.id_cotacao_compra FROM orbeq_mat.cotacao_compra c WHERE "
                    "c.ano_processo = p.ano_processo AND c.numero_processo = p.numero_processo) "
                    "WHERE p.descricao = 'NOVO'"),
              "3:proposta.pdf");
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

} // namespace
