// The materials query of a purchase process reads the materials and the quotation rows narrow and
// fills the slots' columns itself. It must give what the statement that widens every quotation
// row on the server gives: the same fields with the same types, the same rows, the same values
// (the lowest value, the winner, the percentages, the converted totals), case by case.
#include "platform/db/db.h"
#include "purchasing/processo/query_material_cotacao.h"
#include "tests/database/database_support.h"
#include "tests/purchasing/processo/sql_material_cotacao_referencia.h"
#include "tests/support/suite_database.h"
#include "tests/support/texto_valor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vex::platform;
using vex::test::Connection;
using vex::test::SuiteDatabase;
using vex::test::TextoDoValor;

namespace {

// Year of the processes the helpers build. The requests' ano_solicitacao and the benchmark-shaped
// insert below write 2024 as a literal, so a change here must be made there too, or that test's
// 300 requests would no longer belong to process 1.
constexpr int Ano = 2024;

// A quotation row of a participant: its values as SQL literals.
struct Linha {
    // The cases fill this by position, as in {7, "30.00", "10", "3", 0, "'V'", "'MARCA X'",
    // "'KG'"}. Nearly every member is a string, so reordering them would still compile and
    // silently put values in the wrong columns.
    int material;
    // The strings are pasted into the INSERT as they stand: a number goes bare, a text carries its
    // own single quotes, and NULL without quotes is an SQL null.
    std::string total = "0";
    std::string unitario = "1";
    std::string quantidade = "10";
    int vencedor = 0;
    std::string tipoImposto = "'P'";
    std::string marca = "NULL";
    std::string unidade = "'UN'";
};

// The rows of a dataset in a fixed order (name, unit, material), whatever the order of rows
// with the same name.
std::vector<int> Ordem(const Dataset &q)
{
    // The datasets are never reordered: the result holds row numbers, so position r of two such
    // lists names the matching row in each dataset.
    std::vector<int> linhas(size_t(q.RecordCount()));
    for (size_t i = 0; i < linhas.size(); ++i)
        linhas[i] = int(i);
    // The material code is compared as text, so 10 sorts before 9. That does no harm, since both
    // datasets are sorted by the same key and only the pairing matters.
    const auto chave = [&q](int linha) {
        return q.ValueAt(linha, q.FieldByName("NOME_MATERIAL")).AsString() + u'|' +
               q.ValueAt(linha, q.FieldByName("CODIGO_UNIDADE_MEDIDA")).AsString() + u'|' +
               q.ValueAt(linha, q.FieldByName("CODIGO_MATERIAL")).AsString();
    };
    // std::sort does not keep the order of equal keys, so the pairing holds only while name, unit
    // and material together identify a row.
    std::sort(linhas.begin(), linhas.end(), [&](int a, int b) { return chave(a) < chave(b); });
    return linhas;
}

// Both readings of one process on one session, compared field by field and row by row.
void ComparaComReferencia(Database &db, int ano, int processo, int participantes,
                          const char *converter, const std::string &rotulo,
                          const std::function<void(const Dataset &)> &confere = {})
{
    // The reference date is the process's own opening date, read back from the database, so both
    // statements convert currencies as of the same day.
    const Variant dataBase =
        db.Value(QStringLiteral("SELECT data_abertura FROM orbeq_mat.processo_compra "
                                "WHERE ano_processo = :1 AND numero_processo = :2"),
                 {Variant(ano), Variant(processo)});
    // One lambda binds both queries, so they cannot drift apart in their parameters. The date and
    // the conversion flag are bound only when there are participants.
    const auto parametros = [&](Query &q) {
        q.ParamByName("ano_processo").SetValue(Variant(ano));
        q.ParamByName("numero_processo").SetValue(Variant(processo));
        if (participantes > 0) {
            q.ParamByName("data_base").SetAsDate(dataBase.AsDateTime().DatePart());
            q.ParamByName("converter").SetValue(Variant(QString::fromLatin1(converter)));
        }
    };
    Query referencia;
    referencia.SetDatabase(&db);
    // The statement is set before its parameters are bound, and the query under test follows the
    // same order: build for the number of participants, bind, open.
    referencia.SQL = SqlMaterialCotacaoReferencia(participantes);
    parametros(referencia);
    referencia.Open();
    QueryMaterialCotacao materiais;
    materiais.SetDatabase(&db);
    materiais.MontaParaParticipantes(participantes);
    parametros(materiais);
    materiais.Open();

    // Names must match in number and order, because everything below pairs the fields of the two
    // queries by index. The assertion leaves this function at once, so a mismatch never reaches
    // that indexing.
    ASSERT_EQ(materiais.FieldNames(), referencia.FieldNames()) << rotulo;
    for (int i = 0; i < referencia.FieldCount(); ++i) {
        const Field *a = referencia.Fields()[size_t(i)];
        const Field *b = materiais.Fields()[size_t(i)];
        // These are expectations rather than assertions, so one run reports every field whose
        // type, size, precision or scale differs, each with its name.
        EXPECT_EQ(b->DataType(), a->DataType()) << rotulo << ": " << a->FieldName().toStdString();
        EXPECT_EQ(b->Size(), a->Size()) << rotulo << ": " << a->FieldName().toStdString();
        EXPECT_EQ(b->Precision(), a->Precision()) << rotulo << ": " << a->FieldName().toStdString();
        EXPECT_EQ(b->Scale(), a->Scale()) << rotulo << ": " << a->FieldName().toStdString();
    }
    // Equal counts keep b[r] within range in the loop over a below.
    ASSERT_EQ(materiais.RecordCount(), referencia.RecordCount()) << rotulo;
    // Two empty results would agree on everything, so a case that builds no rows has to fail here
    // instead of passing unnoticed.
    ASSERT_GT(referencia.RecordCount(), 0) << rotulo;
    // The two queries may return their rows in different orders; the comparison is by content and
    // not by position.
    const std::vector<int> a = Ordem(referencia), b = Ordem(materiais);
    for (size_t r = 0; r < a.size(); ++r)
        for (int i = 0; i < referencia.FieldCount(); ++i) {
            const Variant esperado = referencia.ValueAt(a[r], i);
            const Variant lido = materiais.ValueAt(b[r], i);
            // The values are compared as Variants, and their text is used only for the message,
            // which names the case, the row in sorted order and the field.
            EXPECT_TRUE(esperado == lido)
                << rotulo << ", row " << r << ", "
                << referencia.Fields()[size_t(i)]->FieldName().toStdString() << ": expected "
                << TextoDoValor(esperado) << ", read " << TextoDoValor(lido);
        }
    // Runs only when the assertions above have passed. The query is put on its first row because
    // Valor reads the current row, so a check made with Valor speaks of the first row alone.
    if (confere) {
        materiais.First();
        confere(materiais);
    }
}

// The cases write through the Admin connection, while both queries read through a connection
// opened anew for each test. Master data is seeded once for the suite; processes, quotations and
// entries are emptied and rebuilt.
class MaterialCotacaoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Dates are relative to today so that the cases do not age. A process opens 2 days ago,
        // hence the dollar rate in force is the one from 30 days ago, 5.123456, and not the older
        // 4. Only material 7 gets a BRC type, and only materials 3 and 8 have conversion factors.
        // Rows already there are kept as they are, so an edited value does not reach a database
        // seeded before.
        Admin().Exec(R"(
INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'EMPRESA')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_fin.indice (codigo_indice, descricao, cifra) VALUES
    (1, 'REAL', 'R$'), (2, 'DOLAR', 'US$') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_fin.cotacao_indice (codigo_indice, data, valor) VALUES
    (2, trunc(sysdate()) - 400, 4.000000), (2, trunc(sysdate()) - 30, 5.123456)
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.brc_tipo_material (id_tipo_material_brc, descricao)
    VALUES (1, 'EMBALAGEM PRIMARIA') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.fornecedor (codigo_fornecedor, razao_social)
SELECT k, 'FORNECEDOR ' || k FROM generate_series(1, 40) k ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo,
                                codigo_unidade_medida, id_tipo_material_brc)
SELECT k, 'MATERIAL ' || lpad(k::text, 3, '0'), 1, 1, 'UN', CASE WHEN k = 7 THEN 1 END
  FROM generate_series(1, 300) k ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator_conversao)
    VALUES (3, 'CX', 12) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.conversao_unidade (codigo_material, unidade_medida_conversao,
                                         unidade_default, fator_conversao)
    VALUES (8, 'BR', 1, 24), (8, 'PC', 0, 2) ON CONFLICT DO NOTHING;
)");
    }

    void SetUp() override
    {
        // Cleaning comes before the test and not after it, so rows left by an earlier test cannot
        // leak in, and the last data stays available after a failure.
        Limpa();
        connection = SuiteDatabase::Get().Connect();
        db = std::make_unique<Database>();
        db->Adopt(connection->get());
    }

    void TearDown() override
    {
        // The Database works on the handle the Connection holds, so it goes first and the
        // connection closes after it.
        db.reset();
        connection.reset();
    }

    static Connection &Admin() { return SuiteDatabase::Get().Admin(); }
    static void Limpa()
    {
        // The quotation rows' table, cotacao_compra_material, is not listed: emptying it rests on
        // CASCADE following its references. The helpers reuse the same ids in every case, so rows
        // left there would collide with the next inserts.
        Admin().Exec("TRUNCATE orbeq_mat.processo_compra, orbeq_mat.cotacao_compra, "
                     "orbeq_mat.cotacao_compra_fornecedor, orbeq_mat.solicitacao_compra, "
                     "orbeq_mat.nota_entrada, orbeq_mat.item_entrada CASCADE");
    }
    static std::string N(long long n) { return std::to_string(n); }

    static void Processo(int processo)
    {
        // The quotation header takes the process number as its id, which is how Participante finds
        // it. Its INSERT names no columns, so it depends on the column order of the table.
        Admin().Exec("INSERT INTO orbeq_mat.processo_compra (ano_processo, numero_processo, "
                     "data_abertura, descricao, situacao, codigo_empresa) VALUES (" +
                     N(Ano) + ", " + N(processo) +
                     ", trunc(sysdate()) - 2, 'PROCESSO', 'D', 1); INSERT INTO "
                     "orbeq_mat.cotacao_compra VALUES (" +
                     N(processo) + ", " + N(Ano) + ", " + N(processo) + ")");
    }
    static void Participante(int processo, int ordem, int moeda = 1, int encerrada = 0)
    {
        // The order doubles as the supplier code, so participant 2 is 'FORNECEDOR 2' in every
        // process, and it must lie within the 40 seeded suppliers. The id is process times 100
        // plus order: participant 3 of process 1 is 103.
        Admin().Exec("INSERT INTO orbeq_mat.cotacao_compra_fornecedor "
                     "(id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor, ordem, "
                     "codigo_moeda, encerrada) VALUES (" +
                     N(processo * 100 + ordem) + ", " + N(processo) + ", " + N(ordem) + ", " +
                     N(ordem) + ", " + N(moeda) + ", " + N(encerrada) + ")");
    }
    static void Solicitacao(int processo, int numero, int material, const std::string &quantidade,
                            const std::string &unidade = "UN")
    {
        // The request number includes the process, so request 1 of process 2 is 2001 and does not
        // clash with 1001. The unit is passed bare and quoted here, unlike Linha::unidade, which
        // brings its own quotes.
        Admin().Exec("INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, "
                     "numero_solicitacao, codigo_empresa, codigo_material, codigo_unidade_medida, "
                     "quantidade, marca, ano_processo, numero_processo) VALUES (2024, " +
                     N(processo * 1000 + numero) + ", 1, " + N(material) + ", '" + unidade + "', " +
                     quantidade + ", 'MARCA " + N(numero) + "', " + N(Ano) + ", " + N(processo) +
                     ")");
    }
    static void Cotacao(int processo, int ordem, const Linha &l)
    {
        // Must give the same id Participante wrote. The row id adds the material, so participant 2
        // of process 1 quoting material 7 gets 102007, and a participant can quote a material only
        // once per case.
        const long long participante = processo * 100 + ordem;
        // The one quantity fills both quantidade and quantidade_compra. The delivery term is three
        // times the order, which gives each slot a different value, so swapped slots show up in
        // the comparison.
        Admin().Exec("INSERT INTO orbeq_mat.cotacao_compra_material (id_cotacao_compra_material, "
                     "id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida, "
                     "quantidade, quantidade_compra, valor_unitario, tipo_imposto, valor_imposto, "
                     "percentual_icms, valor_acrescimo, valor_desconto, valor_icms_st, "
                     "valor_total, vencedor, prazo_entrega, marca) VALUES (" +
                     N(participante * 1000 + l.material) + ", " + N(participante) + ", " +
                     N(l.material) + ", " + l.unidade + ", " + l.quantidade + ", " + l.quantidade +
                     ", " + l.unitario + ", " + l.tipoImposto + ", 1.5, 12, 0.25, 0.10, 0, " +
                     l.total + ", " + N(l.vencedor) + ", " + N(ordem * 3) + ", " + l.marca + ")");
    }

    std::unique_ptr<Connection> connection;
    std::unique_ptr<Database> db;
};

Decimal Dec(const char *texto)
{
    // Amounts are parsed from text so that the expected value is an exact decimal, with no
    // rounding through a double.
    return Decimal::Parse(QString::fromLatin1(texto));
}

Variant Valor(const Dataset &q, const char *campo)
{
    // Reads the dataset's current row; ComparaComReferencia leaves it on the first one.
    return q.FieldByName(QString::fromLatin1(campo))->Value();
}

// Each row's material and value of a field as "material:value", sorted.
std::vector<std::string> PorMaterial(const Dataset &q, const char *campo)
{
    // Reads all rows by number, whatever the current one. A null value leaves nothing after the
    // colon, as in "1:", and the sort is by text, so "10:UN" comes before "3:CX".
    std::vector<std::string> linhas;
    for (int r = 0; r < q.RecordCount(); ++r)
        linhas.push_back(
            q.ValueAt(r, q.FieldByName("CODIGO_MATERIAL")).AsString().toStdString() + ':' +
            q.ValueAt(r, q.FieldByName(QString::fromLatin1(campo))).AsString().toStdString());
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

// Each shape of process the slots' columns, the lowest value, the winner and the percentages
// must follow, with what the screens rely on checked besides the comparison.
TEST_F(MaterialCotacaoTest, SameFieldsTypesAndValuesAsTheServersGrouping)
{
    struct Caso {
        // Printed with each failed comparison, to tell the cases of the loop apart.
        const char *rotulo;
        // "S" converts the totals to one currency, "N" leaves them as quoted.
        const char *converter;
        // Builds process 1 and returns its number of participants.
        std::function<int()> monta;
        // May be empty, in which case the comparison with the reference is the only check.
        std::function<void(const Dataset &)> confere;
    };
    // Every case builds the process under comparison as number 1, since the loop at the end always
    // reads that one.
    const Caso casos[] = {
        {"no participant", "N",
         [] {
             Processo(1);
             Solicitacao(1, 1, 1, "10");
             Solicitacao(1, 2, 2, "4.5");
             return 0;
         },
         [](const Dataset &q) {
             // Without participants the winner and the lowest value are 0 and not null, and there
             // are no slot columns at all.
             EXPECT_EQ(Valor(q, "VENCEDOR"), Variant(0));
             EXPECT_EQ(Valor(q, "MENOR_VALOR"), Variant(0));
             EXPECT_EQ(q.FindField("VALOR_TOTAL_1"), nullptr);
         }},
        {"one participant", "N",
         [] {
             Processo(1);
             Participante(1, 1);
             Solicitacao(1, 1, 1, "10");
             Cotacao(1, 1, {1, "50.00"});
             return 1;
         },
         [](const Dataset &q) { EXPECT_EQ(Valor(q, "MENOR_VALOR").AsDecimal(), Dec("50.00")); }},
        {"three participants at 0, 120 and 80", "N",
         [] {
             Processo(1);
             for (int n = 1; n <= 3; ++n)
                 Participante(1, n);
             Solicitacao(1, 1, 1, "10");
             Cotacao(1, 1, {1, "0"});
             Cotacao(1, 2, {1, "120.00"});
             Cotacao(1, 3, {1, "80.00"});
             return 3;
         },
         [](const Dataset &q) {
             // A total of 0 does not count as an offer, so the lowest of 0, 120 and 80 is 80. The
             // percentage is the excess over it: (120 - 80) / 80 gives 50, the lowest itself gives
             // 0, and the slot with total 0 gets null.
             EXPECT_EQ(Valor(q, "MENOR_VALOR").AsDecimal(), Dec("80"));
             EXPECT_TRUE(Valor(q, "PERCENTUAL_MENOR_VALOR_1").IsNull());
             EXPECT_EQ(Valor(q, "PERCENTUAL_MENOR_VALOR_2").AsDecimal(), Dec("50"));
             EXPECT_EQ(Valor(q, "PERCENTUAL_MENOR_VALOR_3").AsDecimal(), Dec("0"));
         }},
        {"two currencies", "S",
         [] {
             Processo(1);
             Participante(1, 1, 1);
             Participante(1, 2, 2);
             Solicitacao(1, 1, 1, "10");
             Solicitacao(1, 2, 2, "10");
             Cotacao(1, 1, {1, "100.00"});
             Cotacao(1, 2, {1, "20.00"});
             Cotacao(1, 1, {2, "7.77"});
             Cotacao(1, 2, {2, "1.01"});
             return 2;
         },
         [](const Dataset &q) {
             // The slot's own total stays in dollars, while the converted one is 20.00 × 5.123456
             // = 102.46912, rounded to 102.47. The lowest value is therefore 100; comparing
             // unconverted totals would have picked 20.
             EXPECT_EQ(Valor(q, "VALOR_TOTAL_2").AsDecimal(), Dec("20.00"));
             EXPECT_EQ(Valor(q, "VALOR_TOTAL_CONVERTIDO_2").AsDecimal(), Dec("102.47"));
             EXPECT_EQ(Valor(q, "MENOR_VALOR").AsDecimal(), Dec("100"));
         }},
        {"a closed participant and one without rows", "N",
         [] {
             Processo(1);
             Participante(1, 1, 1, 1);
             Participante(1, 2);
             Participante(1, 3);
             Solicitacao(1, 1, 1, "10");
             Cotacao(1, 1, {1, "30.00"});
             Cotacao(1, 3, {1, "31.00"});
             return 3;
         },
         [](const Dataset &q) {
             // Slot 2 has a participant but no quotation row: its flag and unit are null, yet its
             // total and quantity are 0. Columns of an empty slot thus do not share one default.
             EXPECT_EQ(Valor(q, "ENCERRADA_1"), Variant(1));
             EXPECT_TRUE(Valor(q, "ENCERRADA_2").IsNull());
             EXPECT_TRUE(Valor(q, "UNIDADE_COMPRA_2").IsNull());
             EXPECT_EQ(Valor(q, "VALOR_TOTAL_2"), Variant(0));
             EXPECT_EQ(Valor(q, "QUANTIDADE_COMPRA_2"), Variant(0));
         }},
        {"a material requested twice", "N",
         [] {
             Processo(1);
             Participante(1, 1);
             Solicitacao(1, 1, 1, "10");
             Solicitacao(1, 2, 1, "5");
             Cotacao(1, 1, {1, "15.00"});
             return 1;
         },
         [](const Dataset &q) {
             // The two requests, of 10 and 5, must become one row of 15, and the single quotation
             // must not be repeated for each of them.
             EXPECT_EQ(q.RecordCount(), 1);
             EXPECT_EQ(Valor(q, "QUANTIDADE_SOLICITACAO").AsDecimal(), Dec("15"));
         }},
        {"a material nobody quotes, requested in two units",
         "N",
         [] {
             Processo(1);
             Participante(1, 1);
             Participante(1, 2);
             // Material 3 has no quotation and is requested as 24 units and as 2 boxes of 12, so
             // its unit has to be settled from the requests alone.
             Solicitacao(1, 1, 1, "10");
             Solicitacao(1, 2, 3, "24");
             Solicitacao(1, 3, 3, "2", "CX");
             Cotacao(1, 1, {1, "9.00"});
             Cotacao(1, 2, {1, "8.00"});
             return 2;
         },
         {}},
        {"null and negative values",
         "N",
         [] {
             Processo(1);
             Participante(1, 1);
             Participante(1, 2);
             for (int m : {1, 2, 4})
                 Solicitacao(1, m, m, "1");
             // Material 1 sets a wholly null quotation against a valid one, material 2 a negative
             // total against a positive one, and material 4 has a negative total and nothing else.
             Cotacao(1, 1, {1, "NULL", "NULL", "NULL"});
             Cotacao(1, 2, {1, "50.00"});
             Cotacao(1, 1, {2, "-5.00", "-1"});
             Cotacao(1, 2, {2, "10.00"});
             Cotacao(1, 1, {4, "-3.00"});
             return 2;
         },
         {}},
        {"winners", "N",
         [] {
             Processo(1);
             for (int n = 1; n <= 3; ++n)
                 Participante(1, n);
             Solicitacao(1, 1, 1, "1");
             Solicitacao(1, 2, 2, "1");
             Cotacao(1, 1, {1, "10.00"});
             Cotacao(1, 2, {1, "10.00", "1", "10", 1});
             Cotacao(1, 3, {1, "10.00", "1", "10", 1});
             Cotacao(1, 1, {2, "12.00"});
             // Participants 2 and 3 are both marked as winners of material 1 at the same price,
             // and the lower slot is given. Participant 1 has that price too but no mark, so the
             // price alone does not make a winner.
             return 3;
         },
         [](const Dataset &q) { EXPECT_EQ(Valor(q, "VENCEDOR"), Variant(2)); }},
        {"BRC type and last purchase", "N",
         [] {
             Processo(1);
             Participante(1, 1);
             Participante(1, 2);
             Solicitacao(1, 1, 7, "3");
             Cotacao(1, 1, {7, "30.00", "10", "3", 0, "'V'", "'MARCA X'", "'KG'"});
             Cotacao(1, 2, {7, "33.00"});
             Admin().Exec(R"(
INSERT INTO orbeq_mat.nota_entrada (sequencial_nota_entrada, codigo_fornecedor, data_entrada)
VALUES (1, 9, trunc(sysdate()) - 90), (2, 2, trunc(sysdate()) - 10);
INSERT INTO orbeq_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada,
    codigo_material, quantidade, valor_total) VALUES (1, 1, 7, 1, 99), (2, 2, 7, 4, 41);
)");
             return 2;
         },
         [](const Dataset &q) {
             // The latest entry is supplier 2's from 10 days ago, at 41 / 4 = 10.25 a unit; the
             // older one, at 99, is ignored. Tax type 'V' reads as "$" and the default 'P' as "%".
             EXPECT_EQ(Valor(q, "ITENS_BRC_RASTREADO"), Variant(1));
             EXPECT_EQ(Valor(q, "FORNECEDOR_ULTIMA_COMPRA").AsString(), "FORNECEDOR 2");
             EXPECT_EQ(Valor(q, "VALOR_ULTIMA_COMPRA").AsDecimal(), Dec("10.25"));
             EXPECT_EQ(Valor(q, "TIPO_IMPOSTO_1").AsString(), "$");
             EXPECT_EQ(Valor(q, "TIPO_IMPOSTO_2").AsString(), "%");
         }},
        {"last purchases", "N",
         [] {
             Processo(1);
             Participante(1, 1);
             Participante(1, 2);
             // Suppliers 1 and 2 both quote every material here, so only the entries tell the
             // materials apart. Under the rules below, material 2 takes note 11, at 45 / 5 = 9,
             // and material 4 takes note 20, at 36 / 3 = 12, while material 6 would divide 17 by
             // 0.
             for (int m : {1, 2, 4, 5, 6}) {
                 Solicitacao(1, m, m, "1");
                 Cotacao(1, 1, {m, "10.00"});
                 Cotacao(1, 2, {m, "11.00"});
             }
             // 1: the latest from a supplier who does not take part; 2: two notes of the latest
             // day, the higher one wins; 4: a note without a date does not count; 5: two items
             // of the material in the latest note; 6: an item of quantity 0.
             Admin().Exec(R"(
INSERT INTO orbeq_mat.nota_entrada (sequencial_nota_entrada, codigo_fornecedor, data_entrada) VALUES
    (1, 1, trunc(sysdate()) - 50), (2, 9, trunc(sysdate()) - 5),
    (10, 2, trunc(sysdate()) - 7), (11, 1, trunc(sysdate()) - 7), (12, 2, trunc(sysdate()) - 9),
    (20, 1, trunc(sysdate()) - 30), (21, 2, NULL),
    (30, 2, trunc(sysdate()) - 3), (40, 1, trunc(sysdate()) - 4);
INSERT INTO orbeq_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada,
    codigo_material, quantidade, valor_total) VALUES
    (1, 1, 1, 2, 30), (2, 2, 1, 1, 99),
    (3, 10, 2, 4, 40), (4, 11, 2, 5, 45), (5, 12, 2, 1, 1),
    (6, 20, 4, 3, 36), (7, 21, 4, 1, 500),
    (8, 30, 5, 2, 20), (9, 30, 5, 2, 26),
    (10, 40, 6, 0, 17);
)");
             return 2;
         },
         [](const Dataset &q) {
             // Material 1's latest entry comes from a supplier who does not take part.
             EXPECT_TRUE(Valor(q, "FORNECEDOR_ULTIMA_COMPRA").IsNull());
         }},
        {"quotients far from one",
         "N",
         [] {
             Processo(1);
             for (int n = 1; n <= 3; ++n)
                 Participante(1, n);
             for (int m = 1; m <= 3; ++m)
                 Solicitacao(1, m, m, "1");
             // One row per material, one column per participant. Material 2 compares 123456789.12
             // with 0.01, a quotient above 12 billion. In material 3, 99999.99 is exactly three
             // times 33333.33 and 100000.01 just over it, which brings out differences in
             // rounding.
             const char *totais[3][3] = {{"3.00", "1000000.00", "0.07"},
                                         {"123456789.12", "0.01", "7777.77"},
                                         {"99999.99", "100000.01", "33333.33"}};
             for (int m = 1; m <= 3; ++m)
                 for (int n = 1; n <= 3; ++n)
                     Cotacao(1, n, {m, totais[m - 1][n - 1]});
             return 3;
         },
         {}},
        {"units of quotation and purchase factors", "N",
         [] {
             Processo(1);
             Participante(1, 1);
             Participante(1, 2);
             // 3: quoted in boxes of 12, requested in units and in boxes; 8: bars (the purchase
             // unit, 24 units) and pieces (2 units) quoted, requested in bars and in units;
             // 9: quoted without a unit; 10: quoted in its purchase unit; 11: not quoted.
             Solicitacao(1, 1, 3, "24");
             // With the 24 units above, material 3 adds up to 48 units, or 4 boxes. The two
             // requests of material 8 come to 96 units, 2 bars of 24 plus 48.
             Solicitacao(1, 2, 3, "2", "CX");
             Solicitacao(1, 3, 8, "2", "BR");
             Solicitacao(1, 4, 8, "48");
             Solicitacao(1, 5, 9, "5", "CX");
             Solicitacao(1, 6, 10, "7");
             Solicitacao(1, 7, 11, "3", "KG");
             Cotacao(1, 1, {3, "10.00", "1", "2", 0, "'P'", "NULL", "'CX'"});
             Cotacao(1, 2, {3, "11.00", "1", "2", 0, "'P'", "NULL", "'CX'"});
             Cotacao(1, 1, {8, "10.00", "1", "2", 0, "'P'", "NULL", "'BR'"});
             Cotacao(1, 2, {8, "12.00", "1", "2", 0, "'P'", "NULL", "'PC'"});
             Cotacao(1, 1, {9, "10.00", "1", "5", 0, "'P'", "NULL", "NULL"});
             Cotacao(1, 2, {10, "10.00"});
             return 2;
         },
         [](const Dataset &q) {
             // Each material gives a single row, though 3 and 8 are requested in two units.
             // Material 8, quoted in BR and PC, shows PC; material 9, quoted without a unit, and
             // material 11, not quoted, show the unit requested.
             EXPECT_EQ(PorMaterial(q, "CODIGO_UNIDADE_MEDIDA"),
                       (std::vector<std::string>{"10:UN", "11:KG", "3:CX", "8:PC", "9:CX"}));
         }},
        {"latest entries of participants and of materials they do not quote", "N",
         [] {
             Processo(1);
             Participante(1, 1);
             Participante(1, 2);
             for (int m : {1, 2, 4}) {
                 Solicitacao(1, m, m, "1");
                 Cotacao(1, 1, {m, "10.00"});
             }
             Cotacao(1, 2, {2, "11.00"});
             // 1: the latest entry comes from participant 2, who does not quote it; 2: the same
             // supplier quotes it; 4: the latest entry of the day is participant 2's, an older
             // one participant 1's.
             Admin().Exec(R"(
INSERT INTO orbeq_mat.nota_entrada (sequencial_nota_entrada, codigo_fornecedor, data_entrada) VALUES
    (1, 2, trunc(sysdate()) - 3), (2, 1, trunc(sysdate()) - 20), (3, 2, trunc(sysdate()) - 3),
    (4, 2, trunc(sysdate()) - 1), (5, 1, trunc(sysdate()) - 2);
INSERT INTO orbeq_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada,
    codigo_material, quantidade, valor_total) VALUES
    (1, 1, 1, 1, 10), (2, 2, 1, 1, 20), (3, 3, 2, 2, 30), (4, 2, 2, 1, 5),
    (5, 4, 4, 1, 7), (6, 5, 4, 1, 8);
)");
             return 2;
         },
         [](const Dataset &q) {
             // Only the latest entry is considered. For material 4 it is supplier 2's, who does
             // not quote it, so the name stays empty even though supplier 1, who does, delivered
             // it a day earlier.
             EXPECT_EQ(PorMaterial(q, "FORNECEDOR_ULTIMA_COMPRA"),
                       (std::vector<std::string>{"1:", "2:FORNECEDOR 2", "4:"}));
         }},
        {"latest entries of suppliers quoting in another process", "N",
         [] {
             Processo(1);
             Participante(1, 1);
             Participante(1, 2);
             // Process 2 shares supplier 2 and the three materials with process 1, but not the
             // quotations, so a lookup by supplier and material without the process would find
             // rows that belong elsewhere.
             Processo(2);
             Participante(2, 2);
             Participante(2, 3);
             for (int m : {1, 2, 4}) {
                 Solicitacao(1, m, m, "1");
                 Solicitacao(2, m, m, "1");
                 Cotacao(2, 2, {m, "12.00"});
                 Cotacao(2, 3, {m, "13.00"});
             }
             Cotacao(1, 1, {1, "10.00"});
             Cotacao(1, 1, {4, "10.00"});
             Cotacao(1, 2, {4, "11.00"});
             // 1: the latest entry's supplier takes part in the other process only; 2: its
             // supplier takes part in both but quotes the material in the other one only;
             // 4: its supplier quotes it here.
             Admin().Exec(R"(
INSERT INTO orbeq_mat.nota_entrada (sequencial_nota_entrada, codigo_fornecedor, data_entrada) VALUES
    (1, 3, trunc(sysdate()) - 3), (2, 2, trunc(sysdate()) - 3), (3, 2, trunc(sysdate()) - 4);
INSERT INTO orbeq_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada,
    codigo_material, quantidade, valor_total) VALUES (1, 1, 1, 1, 10), (2, 2, 2, 1, 20),
    (3, 3, 4, 2, 30);
)");
             return 2;
         },
         [](const Dataset &q) {
             // Materials 1 and 2 would show suppliers 3 and 2 if the quotations of process 2 were
             // counted; only material 4 has its supplier's quotation in process 1.
             EXPECT_EQ(PorMaterial(q, "FORNECEDOR_ULTIMA_COMPRA"),
                       (std::vector<std::string>{"1:", "2:", "4:FORNECEDOR 2"}));
         }},
        {"slots with a gap", "N",
         [] {
             Processo(1);
             Participante(1, 1);
             Participante(1, 3);
             Solicitacao(1, 1, 1, "1");
             Cotacao(1, 1, {1, "-2.00"});
             Cotacao(1, 3, {1, "5.00"});
             // The count is 2 although the orders are 1 and 3, so the highest order exceeds the
             // number passed to both queries. The negative total of -2.00 reads as 0 in slot 1.
             return 2;
         },
         [](const Dataset &q) { EXPECT_EQ(Valor(q, "VALOR_TOTAL_1"), Variant(0)); }},
    };
    for (const Caso &c : casos) {
        // SetUp cleans only once per test, and all the cases run inside one, so each has to start
        // by emptying what the previous one built.
        Limpa();
        const int participantes = c.monta();
        // An assertion that fails in there returns from that function only, so the remaining cases
        // still run.
        ComparaComReferencia(*db, Ano, 1, participantes, c.converter, c.rotulo, c.confere);
    }
}

// A process shaped as the benchmark's (materials × participants, half of them in dollars, prices
// spread, winners here and there) reads the same, converting and not.
TEST_F(MaterialCotacaoTest, AProcessOfTheBenchmarksShapeReadsTheSame)
{
    Processo(1);
    // Odd participants quote in dollars and every fifth is closed. Prices run from 1 to 97:
    // participant 1 and material 1 give (7 + 3) % 97 + 1 = 11, a total of 110. A total is 0 when f
    // + k is a multiple of 11. Rows are left out when f × k is a multiple of 17, so participant 17
    // quotes nothing and materials 17, 34 and so on have no quotation. A material has at most one
    // winner, and multiples of 13 have none.
    Admin().Exec(R"(
INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra,
    codigo_fornecedor, ordem, codigo_moeda, encerrada)
SELECT 100 + k, 1, k, k, 1 + k % 2, CASE WHEN k % 5 = 0 THEN 1 ELSE 0 END
  FROM generate_series(1, 20) k;
INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,
    codigo_material, codigo_unidade_medida, quantidade, ano_processo, numero_processo)
SELECT 2024, 1000 + k, 1, k, 'UN', 10 + k % 7, 2024, 1 FROM generate_series(1, 300) k;
INSERT INTO orbeq_mat.cotacao_compra_material (id_cotacao_compra_material,
    id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida, quantidade,
    quantidade_compra, valor_unitario, valor_total, vencedor)
SELECT f * 1000 + k, 100 + f, k, 'UN', 10, 10, (f * 7 + k * 3) % 97 + 1,
       CASE WHEN (f + k) % 11 = 0 THEN 0 ELSE ((f * 7 + k * 3) % 97 + 1) * 10 END,
       CASE WHEN k % 13 = f THEN 1 ELSE 0 END
  FROM generate_series(1, 20) f, generate_series(1, 300) k
 WHERE (f * k) % 17 <> 0;
ANALYZE orbeq_mat.cotacao_compra_material, orbeq_mat.cotacao_compra_fornecedor,
        orbeq_mat.solicitacao_compra;
)");
    // The participant count is given by hand and must match the 20 generated above. Both runs read
    // the same rows, so only the conversion flag differs.
    ComparaComReferencia(*db, Ano, 1, 20, "S", "converting");
    ComparaComReferencia(*db, Ano, 1, 20, "N", "in one currency");
}

// The demo's processes, each with its own participants, read the same.
TEST(MaterialCotacaoDemoTest, TheDemosProcessesReadTheSame)
{
    // Declared before the connection and the Database, so it is destroyed after both and nothing
    // still uses the scratch database when it goes.
    vex::test::ScratchDatabase demo("material_demo");
    const auto [status, saida] = vex::test::RunClusterScript("load-demo " + demo.Name());
    // The script's output is the failure message, since nothing below can run without the loaded
    // data.
    ASSERT_EQ(status, 0) << saida;
    std::unique_ptr<Connection> conexao = demo.Connect();
    Database db;
    db.Adopt(conexao->get());
    // Processes without any request are left out, because the comparison demands at least one row.
    // The LEFT JOIN keeps those without participants, which count 0 and so exercise the statement
    // without slots.
    const std::vector<std::vector<std::string>> processos = conexao->Rows(
        "SELECT p.ano_processo, p.numero_processo, count(f.id_cotacao_compra_fornecedor) "
        "FROM orbeq_mat.processo_compra p JOIN orbeq_mat.cotacao_compra c "
        "ON c.ano_processo = p.ano_processo AND c.numero_processo = p.numero_processo "
        "LEFT JOIN orbeq_mat.cotacao_compra_fornecedor f ON f.id_cotacao_compra = "
        "c.id_cotacao_compra WHERE EXISTS (SELECT 1 FROM orbeq_mat.solicitacao_compra s "
        "WHERE s.ano_processo = p.ano_processo AND s.numero_processo = p.numero_processo) "
        "GROUP BY p.ano_processo, p.numero_processo ORDER BY 1, 2");
    // An empty or nearly empty demo would let the loop pass having compared little or nothing.
    ASSERT_GE(processos.size(), 3u);
    for (const auto &p : processos) {
        // The rows come back as text, in the order of the SELECT: year, number, participants.
        const int participantes = std::stoi(p[2]);
        for (const char *converter : {"N", "S"})
            ComparaComReferencia(db, std::stoi(p[0]), std::stoi(p[1]), participantes, converter,
                                 "demo process " + p[0] + "/" + p[1] + " converting " + converter);
    }
    // Lets go of the handle while the connection that holds it is still open.
    db.Detach();
}

} // namespace
