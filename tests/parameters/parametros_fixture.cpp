/*
 * Provides the ground the parameter tests stand on: master rows, a session, the list form and a
 * small editor that answers the rule book from plain members. Masters are written once, the
 * parameter tables are emptied before each test, and AbreLista joins list and editor over one
 * dataset. Define then changes the current row, Grava runs a form's save and turns exceptions into
 * a result, and Valor, Contagem and Armazenado read the outcome through the admin connection.
 * Define and Grava use the forms directly, so AbreLista or NovaLinhaValida has to come first.
 */
#include "tests/parameters/parametros_fixture.h"

#include "core/routines/sessao_biblioteca.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"

#include <QCoreApplication>

namespace vex::test {

using vex::platform::Variant;

EditorTeste::EditorTeste(QWidget *owner) : TF_DetailGrid2(owner) {}

// Looks the name up on each call, so a test may change CodigoEmpresa at any moment. A null code
// comes back without a query, and a code that is not in the table comes back with an empty name.
EmpresaEditor EditorTeste::EmpresaEscolhida() const
{
    EmpresaEditor empresa;
    empresa.Codigo = CodigoEmpresa;
    if (CodigoEmpresa.IsNull())
        return empresa;
    const std::unique_ptr<vex::platform::Query> nome = NovaQuerySessao(QStringLiteral(
        "SELECT RAZAO_SOCIAL NOME FROM ORBEQ_FIS.EMPRESA WHERE CODIGO_EMPRESA = :C"));
    nome->ParamByName(QStringLiteral("C")).SetValue(CodigoEmpresa);
    nome->Open();
    if (!nome->IsEmpty())
        empresa.Nome = nome->FieldByName(QStringLiteral("NOME"))->AsString();
    return empresa;
}

// A text set by the test wins over the field, even an empty one, because the presence of the entry
// decides. This lets a test show an edit whose text differs from its column.
QString EditorTeste::TextoDaEdicao(const QString &Coluna) const
{
    const auto mostrado = TextosMostrados.find(Coluna);
    if (mostrado != TextosMostrados.end())
        return mostrado->second;
    return MainTable->FieldByName(Coluna)->Text();
}

QString EditorTeste::TextoAutoTextoProcessoWeb() const
{
    return MainTable->FieldByName(QStringLiteral("DESC_AUTO_TEXTO_PROCESSO_WEB"))->AsString();
}

// Only the DIFAL column is told apart; any other column gets the next-month caption.
QString EditorTeste::LegendaDaCaixa(const QString &Coluna) const
{
    if (Coluna == QStringLiteral("GERAR_TITULO_PAGAR_DIFAL"))
        return QStringLiteral("Gerar Titulo a Pagar para o Diferencial de Alíquota");
    return QStringLiteral("Vencimento no Próximo Mês");
}

// Opens nothing; it notes the tab so that a test can check which ones were asked for and in what
// order.
void EditorTeste::AtivaAba(AbaParametros Aba)
{
    Abas << Aba;
}

// Adds the column to the record, with a suffix when its text was to be selected: column X gives
// "X" or "X (selecionado)".
void EditorTeste::FocaColuna(const QString &Coluna, bool SelecionaTexto)
{
    Focos << Coluna + (SelecionaTexto ? QStringLiteral(" (selecionado)") : QString());
}

void ParametrosTeste::SetUpTestSuite()
{
    // The masters are written once for every suite of the binary.
    static bool escritos = false;
    if (escritos)
        return;
    escritos = true;
    SuiteDatabase &banco = SuiteDatabase::Get();
    banco.EnsureLoginUser(UsuarioParametros);
    // Several masters come in pairs, so that a test can choose either kind: layout 1 is active and
    // 99 is not, representative 1 belongs to active entity 10 and 2 to inactive 11, and account
    // 501 has a cost centre while 502 has none. Rows that others name come first, such as the
    // entities before representatives and employees.
    banco.Admin().Exec(R"(
INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social) VALUES
    (1, 'METALURGICA TESTE LTDA'), (2, 'ALIMENTOS TESTE S.A.'), (3, 'EMPRESA SEM PERMISSAO');
INSERT INTO orbeq_mat.especie (codigo_especie, incide_valor_custo, atribuir_valor_zero, classificacao) VALUES
    ('ENT', 1, 0, 'E'), ('BAL', 0, 0, 'E');
INSERT INTO orbeq_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, operacao, classificacao, codigo_especie) VALUES
    (3, 'ENTRADA POR BALANÇO', 'E', 'E', 'BAL'),
    (4, 'SAÍDA POR BALANÇO', 'S', 'S', 'BAL'),
    (6, 'DEVOLUÇÃO DE NOTA DE ENTRADA', 'S', 'D', 'BAL'),
    (7, 'CANCELAMENTO DE DEVOLUÇÃO DE ENTRADA', 'E', 'E', 'BAL'),
    (8, 'CANCELAMENTO DE DEVOLUÇÃO DE SAÍDA', 'S', 'S', 'BAL'),
    (12, 'ENTRADA DE NOTA REFERENCIADA', 'E', 'E', 'ENT');
INSERT INTO orbeq_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES
    (1, 'ETIQUETA ATIVA', 1), (99, 'ETIQUETA INATIVA', 0);
INSERT INTO orbeq_fin.tipo_baixa (codigo_tipo_baixa, descricao) VALUES (1, 'BAIXA POR DEVOLUÇÃO');
INSERT INTO orbeq_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao) VALUES (1, 'DEVOLUÇÃO');
INSERT INTO orbeq_ven.entidade (id_entidade, nome, ativa) VALUES
    (10, 'AGENTE ATIVO', 1), (11, 'AGENTE INATIVO', 0), (20, 'FUNCIONARIO ATIVO', 1),
    (21, 'FUNCIONARIO INATIVO', 0);
INSERT INTO orbeq_fin.representante (codigo_representante, id_entidade, razao_social) VALUES
    (1, 10, 'AGENTE ATIVO'), (2, 11, 'AGENTE INATIVO');
INSERT INTO orbeq_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES
    (1, 'FUNCIONARIO ATIVO', 20), (2, 'FUNCIONARIO INATIVO', 21);
INSERT INTO orbeq_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (1, 'DEVOLUÇÃO DE COMPRA');
INSERT INTO orbeq_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao) VALUES (5, 10, 'TABELA PADRÃO');
INSERT INTO orbeq_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao) VALUES
    (7, '30D', '30 DIAS');
INSERT INTO orbeq_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES
    (1, 'CARTEIRA', 'CO'), (2, 'CARTÃO', 'CA');
INSERT INTO orbeq_mat.motivo_bloqueio_material (id_motivo_bloqueio_material, descricao, ativo, tipo) VALUES
    (1, 'EM ANÁLISE', 1, 'B'), (3, 'MOTIVO ANTIGO', 0, 'B');
INSERT INTO orbeq_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa,
    possui_centro_custo, ativa, visivel_financeiro, codigo_conta_contabil_pai) VALUES
    (501, 3101, 'DIFAL COM CENTRO', 1, 1, 1, 1, NULL),
    (502, 3102, 'DIFAL SEM CENTRO', 1, 0, 1, 1, NULL);
INSERT INTO orbeq_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES (40, 'ADMINISTRAÇÃO');
INSERT INTO orbeq.auto_texto (id_auto_texto, id_processo_notificacao, nome) VALUES
    (1, 2, 'AVISO DE COMPRAS');
)");
    banco.Admin().Exec(std::string("INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) "
                                   "VALUES ('") +
                       UsuarioParametros + "', 1), ('" + UsuarioParametros + "', 2)");
}

// The tables are emptied before the session opens, so no form can read rows of an earlier test.
void ParametrosTeste::SetUp()
{
    SuiteDatabase::Get().Admin().Exec(R"(
TRUNCATE orbeq_mat.parametro_materiais, orbeq_mat.parametro_materiais_usuario_cp,
         orbeq.job_servidor;
)");
    sessao = std::make_unique<SessaoDaBiblioteca>(UsuarioParametros);
    sessao->Conexao().Exec("CALL pkg_orbeq.set_empresa(1)");
    dialogs = std::make_unique<vex::platform::ScriptedDialogs>();
    // Exceptions that reach the application are kept as text in erros. The handler holds this
    // fixture's pointer, which is why TearDown removes it.
    vex::platform::Application::Instance().SetOnException(
        [this](QObject *, const std::exception &erro) {
            erros << vex::platform::ExceptionMessage(erro);
        });
}

// Takes things down from the outside in. The list goes first and the editor, which it owns, needs
// only its pointer cleared. Pending events then run while the dialogs, the exception handler and
// the session still exist, and the session goes last.
void ParametrosTeste::TearDown()
{
    if (lista)
        lista->Free();
    lista = nullptr;
    editor = nullptr;
    ProcessaEventos();
    dialogs.reset();
    vex::platform::Application::Instance().ClearOnException();
    sessao.reset();
}

// The editor receives its dataset and is attached to the list before FormShow, so both are joined
// by the time the rows are read. Being owned by the list, it must not be freed separately.
TF_Parametros_Materiais &ParametrosTeste::AbreLista()
{
    lista = vex::platform::CreateForm<TF_Parametros_Materiais>();
    editor = vex::platform::CreateForm<EditorTeste>(lista);
    editor->MainTable = lista->Q_Parametros;
    lista->Editor = editor;
    lista->FormShow();
    return *lista;
}

// Leaves the new row in insert state; nothing is stored until the caller saves. The list is opened
// only if the test has not done so already.
void ParametrosTeste::NovaLinhaValida(int empresa)
{
    if (!lista)
        AbreLista();
    lista->Q_Parametros->Insert();
    // The company is given twice because the rules can ask for it in two ways: from the editor's
    // choice and from the row's column. A test of a mismatch changes just one of them.
    editor->CodigoEmpresa = Variant(empresa);
    Define("CODIGO_EMPRESA", Variant(empresa));
    Define("PORTA_IMPRESSAO_ETIQUETAS", Variant("PRN"));
    Define("DIAS_FUTUROS_ESTOQUE", Variant(30));
    // Types 6, 7 and 8 and occurrence 1 are rows of the masters written by the suite set-up, so
    // changing them there breaks this row too.
    Define("TIPO_MOV_DEVOLUCAO_ENTRADA", Variant(6));
    Define("TIPO_MOV_CANCEL_DEVOL_ENTRADA", Variant(7));
    Define("TIPO_MOV_CANCEL_DEVOL_SAIDA", Variant(8));
    Define("GERAR_OCORRENCIA", Variant(1));
    Define("ID_OCORRENCIA_DEVOLUCAO", Variant(1));
}

void ParametrosTeste::Define(const char *coluna, const Variant &valor)
{
    lista->Q_Parametros->FieldByName(QString::fromLatin1(coluna))->SetValue(valor);
}

bool ParametrosTeste::Grava()
{
    return Grava(*editor);
}

// An EAbort counts as a refusal and adds no text, while another exception also leaves its message
// in erros. A test can thus tell the two apart although both return false. The list is not cleared
// between calls.
bool ParametrosTeste::Grava(TF_DetailGrid2 &Formulario)
{
    try {
        Formulario.Grava();
        return true;
    } catch (const vex::platform::EAbort &) {
        return false;
    } catch (const std::exception &erro) {
        erros << vex::platform::ExceptionMessage(erro);
        return false;
    }
}

void ParametrosTeste::ProcessaEventos()
{
    // Work done in one pass may post further events, so a few passes are made instead of one.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

std::string ParametrosTeste::Valor(const std::string &sql)
{
    return SuiteDatabase::Get().Admin().Value(sql);
}

// The query must give a number, as count(*) does; text that is not a number makes the conversion
// throw.
int ParametrosTeste::Contagem(const std::string &sql)
{
    return std::stoi(Valor(sql));
}

// The column name goes into the statement exactly as given. The value comes back in the server's
// own text form, so 45 days read as "45".
std::string ParametrosTeste::Armazenado(int empresa, const std::string &coluna)
{
    return Valor("SELECT CAST(" + coluna +
                 " AS text) FROM orbeq_mat.parametro_materiais WHERE codigo_empresa = " +
                 std::to_string(empresa));
}

} // namespace vex::test
