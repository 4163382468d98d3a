#pragma once
// The parameters list with its own editor answering the rule book, over the test cluster: stored
// rows, the editor opened through Novo and Altera, and the editor's save.
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "tests/parameters/parametros_fixture.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include <functional>
#include <string>

namespace vex::test {

// Brings a control's tabs to the front, so that it can be clicked.
inline void MostraControle(QWidget *controle)
{
    for (QWidget *w = controle; w && w->parentWidget(); w = w->parentWidget()) {
        if (auto *pilha = qobject_cast<QStackedWidget *>(w->parentWidget())) {
            if (auto *abas = qobject_cast<QTabWidget *>(pilha->parentWidget()))
                abas->setCurrentWidget(w);
        }
    }
}

inline const QString DadosAlterados = QStringLiteral("Dados alterados. Deseja gravar o registro?");

class EditorParametrosReal : public ParametrosTeste {
protected:
    void SetUp() override
    {
        ParametrosTeste::SetUp();
        SuiteDatabase::Get().Admin().Exec(
            "DELETE FROM orbeq.config_orbeq; INSERT INTO orbeq.config_orbeq "
            "(ativa_cad_produto_suprimento, faixa_numerica_ativar, faixa_numerica_usuario) "
            "VALUES (1, 0, 'ANTIGO')");
    }
    void TearDown() override
    {
        FalhaNaGravacaoDaLinha(false);
        SuiteDatabase::Get().Admin().Exec("DELETE FROM orbeq.config_orbeq");
        ParametrosTeste::TearDown();
    }

    // A fault injected into every write of a parameters row, or taken away again.
    static void FalhaNaGravacaoDaLinha(bool Liga)
    {
        Connection &admin = SuiteDatabase::Get().Admin();
        if (!Liga) {
            admin.Exec("DROP TRIGGER IF EXISTS falha_editor_teste ON orbeq_mat.parametro_materiais;"
                       "DROP FUNCTION IF EXISTS orbeq_mat.falha_editor_teste()");
            return;
        }
        admin.Exec(R"(
CREATE FUNCTION orbeq_mat.falha_editor_teste() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'falha simulada na gravação';
END $$;
CREATE TRIGGER falha_editor_teste BEFORE INSERT OR UPDATE ON orbeq_mat.parametro_materiais
    FOR EACH ROW EXECUTE FUNCTION orbeq_mat.falha_editor_teste();
)");
    }

    // A valid stored row of the company, then columns changed as another program would.
    void Armazena(int empresa, const std::string &alteracoes = std::string())
    {
        if (!lista)
            AbreLista();
        NovaLinhaValida(empresa);
        ASSERT_TRUE(Grava()) << erros.join(u'\n').toStdString();
        if (!alteracoes.empty())
            SuiteDatabase::Get().Admin().Exec("UPDATE orbeq_mat.parametro_materiais SET " +
                                              alteracoes +
                                              " WHERE codigo_empresa = " + std::to_string(empresa));
    }

    // The list read again, its own editor answering the rule book.
    TF_Parametros_Materiais_Detalhe &Editor()
    {
        if (!lista)
            AbreLista();
        lista->Editor = lista->Detalhe;
        lista->Q_Parametros->Close();
        lista->Q_Parametros->Open();
        return *lista->Detalhe;
    }

    // Opens a stored row through Altera and runs `passos` in the editor.
    void Altera(int empresa, const std::function<void(TF_Parametros_Materiais_Detalhe &)> &passos)
    {
        ASSERT_TRUE(lista->Q_Parametros->Locate("CODIGO_EMPRESA", vex::platform::Variant(empresa)));
        dialogs->ExpectModal<TF_Parametros_Materiais_Detalhe>(passos);
        lista->B_Altera->click();
        dialogs->Verify();
    }

    void Novo(const std::function<void(TF_Parametros_Materiais_Detalhe &)> &passos)
    {
        dialogs->ExpectModal<TF_Parametros_Materiais_Detalhe>(passos);
        lista->B_Novo->click();
        dialogs->Verify();
    }

    // Chooses a company in the picker as the user does.
    static void EscolheEmpresa(TF_Parametros_Materiais_Detalhe &e, const QString &texto)
    {
        const int indice = e.cmbEmpresa->findText(texto);
        ASSERT_GE(indice, 0) << texto.toStdString();
        e.cmbEmpresa->setCurrentIndex(indice);
        emit e.cmbEmpresa->activated(indice);
    }

    QString Campo(const char *coluna) const
    {
        return lista->Q_Parametros->FieldByName(coluna)->AsString();
    }

    std::string Config(const char *coluna)
    {
        return Valor(std::string("SELECT CAST(") + coluna + " AS text) FROM orbeq.config_orbeq");
    }

    // The product lines were read for this company.
    static QString EmpresaDasLinhas(TF_Parametros_Materiais_Detalhe &e)
    {
        return e.Q_MateriaisBRC->ParamByName("codigo_empresa").Value().AsString();
    }
};

} // namespace vex::test
