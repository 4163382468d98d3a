/*
 * Prepares the payment conditions register: reference rows are written once per suite, while
 * conditions, instalments and the buyer's session are renewed before each test. The helpers write
 * and read the server through the admin connection, whereas the forms work on the buyer's session.
 * AbreLista must come before Detalhe and CondicoesListadas, which go through the list pointer. The
 * typing helpers act on the current row of the instalments query.
 */
#include "tests/purchasing/comum/condicao_pagamento_fixture.h"

#include "core/dialogs/tf_pesquisa_global5.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grid.h"

#include <QApplication>
#include <QToolButton>

namespace vex::test {

using namespace vex::platform;

void CondicaoPagamentoTeste::SetUpTestSuite()
{
    SuiteDatabase &banco = SuiteDatabase::Get();
    banco.EnsureLoginUser(CompradorCondicao);
    // ON CONFLICT DO NOTHING lets these rows be there already, from another suite on the same
    // database; a row found is kept as it is, not updated.
    banco.Admin().Exec(R"(
INSERT INTO orbeq_mat.forma_pagamento (codigo_forma_pagamento, descricao, tipo, data, dias) VALUES
    (1, 'A VISTA', 'VI', 0, 0), (3, '30 DIAS', 'PR', 0, 30), (7, 'ANTECIPADO', 'AN', 0, 0),
    (8, 'DATA FIXA', 'PR', 1, NULL)
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_ven.entidade (id_entidade, nome, ativa) VALUES
    (1, 'ACOS DO SUL', 1), (2, 'FERRAGENS FECHADAS', 0), (3, 'PARAFUSOS NORTE', 1)
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) VALUES
    (10, 1, 'ACOS DO SUL LTDA'), (20, 2, 'FERRAGENS FECHADAS LTDA'),
    (30, 3, 'PARAFUSOS NORTE S.A.')
    ON CONFLICT DO NOTHING;
)");
}

void CondicaoPagamentoTeste::SetUp()
{
    Connection &admin = SuiteDatabase::Get().Admin();
    // Entity 2, behind supplier 20, goes back to inactive and the others to active, in case a test
    // switched them. The sequences go on from 901 and 9001, above the ids InsereCondicao writes
    // for conditions numbered below 900.
    admin.Exec(R"(
TRUNCATE orbeq_mat.condicao_pagamento_compra, orbeq_mat.condicao_pagamento_compra_item;
UPDATE orbeq_ven.entidade SET ativa = CASE WHEN id_entidade = 2 THEN 0 ELSE 1 END;
SELECT setval('orbeq_mat.sq_condicao_pagamento_compra', 900);
SELECT setval('orbeq_mat.sq_condicao_pagamento_compra_i', 9000);
)");
    admin.Exec(std::string("DELETE FROM orbeq.direito_usuario WHERE username = '") +
               CompradorCondicao + "'");
    sessao = std::make_unique<SessaoDaBiblioteca>(CompradorCondicao);
    dialogs = std::make_unique<ScriptedDialogs>();
    // The handler captures this fixture, so TearDown has to clear it before the object goes.
    Application::Instance().SetOnException(
        [this](QObject *, const std::exception &erro) { erros << ExceptionMessage(erro); });
    // Created once and kept for later tests, as TearDown doesn't free it.
    if (!F_PesquisaGlobal5)
        Application::Instance().CreateForm(F_PesquisaGlobal5);
}

void CondicaoPagamentoTeste::TearDown()
{
    if (lista)
        lista->Free();
    lista = nullptr;
    dialogs.reset();
    Application::Instance().ClearOnException();
    // The language belongs to the shared Application instance, so a test's switch would otherwise
    // carry over to the next.
    Application::Instance().Language().SetActiveLanguage(LangDispatcher::Portuguese);
    sessao.reset();
}

// The supplier and the percentages go in unquoted, so they are SQL text such as 10, NULL or 33.5.
void CondicaoPagamentoTeste::InsereCondicao(
    int id, const std::string &descricao, const std::string &fornecedor,
    const std::vector<std::pair<int, std::string>> &parcelas)
{
    std::string sql =
        "INSERT INTO orbeq_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, "
        "descricao, desconto, codigo_fornecedor) VALUES (" +
        std::to_string(id) + ", '" + descricao + "', 0, " + fornecedor + ");\n";
    // Condition 12 gets items 121, 122 and so on. An eleventh instalment would take 131, the first
    // id of condition 13.
    int item = id * 10;
    for (const auto &[forma, percentual] : parcelas) {
        sql +=
            "INSERT INTO orbeq_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra_i, "
            "id_condicao_pagamento_compra, codigo_forma_pagamento, percentual_pagamento, "
            "gerar_adiantamento) VALUES (" +
            std::to_string(++item) + ", " + std::to_string(id) + ", " + std::to_string(forma) +
            ", " + percentual + ", 0);\n";
    }
    SuiteDatabase::Get().Admin().Exec(sql);
}

TF_CondicaoPagamentoCompra &CondicaoPagamentoTeste::AbreLista()
{
    lista = CreateForm<TF_CondicaoPagamentoCompra>();
    lista->Show();
    return *lista;
}

void CondicaoPagamentoTeste::Digita(TF_CondicaoPagamentoCompraDetalhe &f, const char *campo,
                                    const QString &texto)
{
    DBGrid *grade = f.DBG_Parcelas;
    const int coluna = grade->ColumnIndex(QString::fromLatin1(campo));
    // The query's row number serves as the grid's, so both must count rows alike. The result of
    // setData is dropped: a refused text shows only in what the test checks next.
    const QModelIndex celula = grade->Model()->index(f.Q_PagamentoItem->CurrentRow(), coluna);
    grade->Model()->setData(celula, texto, Qt::EditRole);
}

void CondicaoPagamentoTeste::Marca(TF_CondicaoPagamentoCompraDetalhe &f, bool marcado)
{
    DBGrid *grade = f.DBG_Parcelas;
    const int coluna = grade->ColumnIndex(QStringLiteral("GERAR_ADIANTAMENTO"));
    const QModelIndex celula = grade->Model()->index(f.Q_PagamentoItem->CurrentRow(), coluna);
    grade->Model()->setData(celula, marcado ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void CondicaoPagamentoTeste::IncluiParcela(TF_CondicaoPagamentoCompraDetalhe &f, int forma,
                                           const QString &percentual)
{
    f.B_IncluiItem->click();
    Digita(f, "CODIGO_FORMA_PAGAMENTO", QString::number(forma));
    Digita(f, "PERCENTUAL_PAGAMENTO", percentual);
}

void CondicaoPagamentoTeste::ExcluiParcelas(TF_CondicaoPagamentoCompraDetalhe &f)
{
    while (!f.Q_PagamentoItem->IsEmpty()) {
        // A row still being inserted is cancelled without a scripted question. With one such row
        // and two saved ones, the loop cancels once and confirms twice.
        if (f.Q_PagamentoItem->State() == dsInsert) {
            f.Q_PagamentoItem->Cancel();
            continue;
        }
        // The answer is queued before the click because the question comes up while the click is
        // being handled.
        dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
        f.B_ExcluiItem->click();
    }
}

std::vector<long long> CondicaoPagamentoTeste::CondicoesListadas()
{
    std::vector<long long> codigos;
    Query *q = lista->MainTable;
    const Field *campo = q->FieldByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"));
    for (int linha = 0; linha < q->RecordCount(); ++linha)
        codigos.push_back(q->ValueAt(linha, campo).AsInteger());
    return codigos;
}

Linhas CondicaoPagamentoTeste::Linhas_(const std::string &sql)
{
    return SuiteDatabase::Get().Admin().Rows(sql);
}

std::string CondicaoPagamentoTeste::Valor(const std::string &sql)
{
    return SuiteDatabase::Get().Admin().Value(sql);
}

} // namespace vex::test
