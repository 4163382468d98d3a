// The barcode-exit materials of the parameters editor: the picker's ticked materials are written
// at once for the chosen company with the simple kind, a kind chosen is stored at once, removal
// asks first, and the switch turns the list's actions and the requisition block off.
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "parameters/tf_pesquisa_material_familia_grupo.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_grouped_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "tests/parameters/parametros_fixture.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QPointer>
#include <QStandardItem>
#include <QToolButton>
#include <QTreeView>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;

namespace {

class MateriaisCodBarras : public ParametrosTeste {
protected:
    void SetUp() override
    {
        ParametrosTeste::SetUp();
        SuiteDatabase::Get().Admin().Exec(R"(
INSERT INTO orbeq_mat.familia (codigo_familia, nome) VALUES (71, 'FIXADORES'), (72, 'CABOS')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES
    (71, 1, 'PARAFUSOS'), (72, 1, 'FLEXIVEIS') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo) VALUES
    (7101, 'PARAFUSO M6', 71, 1), (7102, 'PARAFUSO M8', 71, 1), (7201, 'CABO 2,5MM', 72, 1)
    ON CONFLICT DO NOTHING;
DELETE FROM orbeq_mat.material_saida_codbarras;
)");
    }

    // Opens the editor over a saved row of company 1 with the barcode exit switched on.
    void AbreEditor(int blocoLigado = 1)
    {
        AbreLista();
        NovaLinhaValida(1);
        Define("CODIGO_BARRAS_SAIDA_MATERIAL", Variant(1));
        Define("BLOQUEAR_REQUISI_ERRO_LEITURA", Variant(blocoLigado));
        ASSERT_TRUE(Grava()) << erros.join(u'\n').toStdString();
        e = lista->Detalhe;
        e->FormShow();
    }

    // Ticks the materials in the picker and confirms it.
    void EscolheNoSeletor(std::vector<long long> materiais, bool confirma = true)
    {
        dialogs->ExpectModal<TF_PesquisaMaterialFamiliaGrupo>(
            [materiais, confirma](TF_PesquisaMaterialFamiliaGrupo &f) {
                f.B_Localiza->click();
                for (long long material : materiais) {
                    const int linha = f.Q_Material->FindRow("CODIGO_MATERIAL", {Variant(material)});
                    ASSERT_GE(linha, 0) << material;
                    f.grdMaterial->ItemOfRow(linha, 0)->setCheckState(Qt::Checked);
                }
                (confirma ? f.B_Ok : f.B_Cancelar)->click();
            });
    }

    // The stored rows as "company/material/kind", by material.
    static std::vector<std::string> Gravados()
    {
        std::vector<std::string> linhas;
        for (const auto &l : SuiteDatabase::Get().Admin().Rows(
                 "SELECT concat(codigo_empresa, '/', codigo_material, '/', tipo_codigo_barra) "
                 "FROM orbeq_mat.material_saida_codbarras ORDER BY codigo_material"))
            linhas.push_back(l[0]);
        return linhas;
    }

    // Makes a listed material the grid's current row.
    void SelecionaNaGrade(long long material)
    {
        const int linha = e->Q_MaterialSaidaCodBarras->FindRow("CODIGO_MATERIAL", {Variant(material)});
        ASSERT_GE(linha, 0);
        QStandardItem *item = e->grdMaterialCodBarras->ItemOfRow(linha, 0);
        ASSERT_NE(item, nullptr);
        e->grdMaterialCodBarras->View()->setCurrentIndex(item->index());
    }

    TF_Parametros_Materiais_Detalhe *e = nullptr;
};

// The ticked materials get one simple-kind row each for the chosen company, written at once,
// listed under their family and group; the picker is gone afterwards.
TEST_F(MateriaisCodBarras, IncludesTheTickedMaterialsForTheCompany)
{
    AbreEditor();
    ASSERT_TRUE(e->btnIncluiMaterialCodBarras->isEnabled());
    EscolheNoSeletor({7101, 7201});
    e->btnIncluiMaterialCodBarras->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Gravados(), (std::vector<std::string>{"1/7101/0", "1/7201/0"}));
    auto outra = ConexaoDeUsuario(UsuarioParametros);
    EXPECT_EQ(outra->Value("SELECT count(*) FROM orbeq_mat.material_saida_codbarras"), "2");
    EXPECT_EQ(e->Q_MaterialSaidaCodBarras->RecordCount(), 2);
    EXPECT_EQ(e->grdMaterialCodBarras->FirstLevelGroups(),
              (QStringList{"71 - FIXADORES", "72 - CABOS"}));
    EXPECT_TRUE(e->grdMaterialCodBarras->IsExpanded(0, 0));
    EXPECT_FALSE(e->grdMaterialCodBarras->View()->header()->sectionsMovable());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(e->findChildren<TF_PesquisaMaterialFamiliaGrupo *>().isEmpty());
    EXPECT_FALSE(sessao->Database().InTransaction());
}

// Cancelling the picker writes nothing and releases it too.
TEST_F(MateriaisCodBarras, CancelledPickerWritesNothing)
{
    AbreEditor();
    EscolheNoSeletor({7102}, false);
    e->btnIncluiMaterialCodBarras->click();
    EXPECT_EQ(Gravados(), std::vector<std::string>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(e->findChildren<TF_PesquisaMaterialFamiliaGrupo *>().isEmpty());
}

// A new row has no company yet: nothing can be included until one is chosen.
TEST_F(MateriaisCodBarras, IncludeNeedsACompany)
{
    AbreLista();
    lista->Q_Parametros->Insert();
    Define("CODIGO_BARRAS_SAIDA_MATERIAL", Variant(1));
    e = lista->Detalhe;
    e->FormShow();
    EXPECT_TRUE(e->Q_MaterialSaidaCodBarras->IsEmpty());
    EXPECT_TRUE(e->btnExcluiMaterialCodBarras->isEnabled());
    EXPECT_FALSE(e->btnIncluiMaterialCodBarras->isEnabled());
    e->btnIncluiMaterialCodBarras->click(); // no picker: an unexpected one fails the test
    EXPECT_EQ(Gravados(), std::vector<std::string>());
}

// A kind chosen for the current material is stored at once, for that material alone.
TEST_F(MateriaisCodBarras, KindIsStoredAtOnce)
{
    SuiteDatabase::Get().Admin().Exec("INSERT INTO orbeq_mat.material_saida_codbarras VALUES "
                                      "(801, 1, 7101, 0), (802, 1, 7102, 0), (803, 2, 7201, 0)");
    AbreEditor();
    ASSERT_EQ(e->Q_MaterialSaidaCodBarras->RecordCount(), 2); // company 1 only
    SelecionaNaGrade(7102);
    EXPECT_EQ(e->Q_MaterialSaidaCodBarras->FieldByName("CODIGO_MATERIAL")->AsInteger(), 7102);
    ASSERT_EQ(e->cmbTipoCodBarras->currentText(), "Simples");
    e->cmbTipoCodBarras->setCurrentIndex(1);
    emit e->cmbTipoCodBarras->activated(1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Gravados(), (std::vector<std::string>{"1/7101/0", "1/7102/1", "2/7201/0"}));
    EXPECT_EQ(e->Q_MaterialSaidaCodBarras->State(), vex::platform::dsBrowse);
    EXPECT_FALSE(sessao->Database().InTransaction());
}

// Removing asks first; No keeps the material, Yes deletes it at once.
TEST_F(MateriaisCodBarras, ExcludesAfterTheQuestion)
{
    SuiteDatabase::Get().Admin().Exec("INSERT INTO orbeq_mat.material_saida_codbarras VALUES "
                                      "(801, 1, 7101, 0), (802, 1, 7102, 0)");
    AbreEditor();
    SelecionaNaGrade(7102);
    dialogs->Expect(Message::Confirmation, "Deseja excluir o registro?")
        .Answer(vex::platform::mrNo);
    e->btnExcluiMaterialCodBarras->click();
    EXPECT_EQ(Gravados(), (std::vector<std::string>{"1/7101/0", "1/7102/0"}));
    dialogs->Expect(Message::Confirmation, "Deseja excluir o registro?")
        .Answer(vex::platform::mrYes);
    e->btnExcluiMaterialCodBarras->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Gravados(), std::vector<std::string>{"1/7101/0"});
    EXPECT_EQ(e->Q_MaterialSaidaCodBarras->RecordCount(), 1);
    EXPECT_FALSE(sessao->Database().InTransaction());
}

// Switching the barcode exit off leaves the list, turns its actions off and stores the
// requisition block as 0; on again turns them back on.
TEST_F(MateriaisCodBarras, SwitchOffClearsTheBlock)
{
    SuiteDatabase::Get().Admin().Exec("INSERT INTO orbeq_mat.material_saida_codbarras VALUES "
                                      "(801, 1, 7101, 0)");
    AbreEditor(1);
    lista->Q_Parametros->Edit();
    e->cbUtilizaSaidaMateriaisLeituraCodBarras->click();
    EXPECT_EQ(lista->Q_Parametros->FieldByName("CODIGO_BARRAS_SAIDA_MATERIAL")->AsInteger(), 0);
    EXPECT_EQ(lista->Q_Parametros->FieldByName("BLOQUEAR_REQUISI_ERRO_LEITURA")->AsInteger(), 0);
    for (QWidget *controle :
         std::initializer_list<QWidget *>{e->btnIncluiMaterialCodBarras,
                                          e->btnExcluiMaterialCodBarras, e->cmbTipoCodBarras,
                                          e->cbBloquearRequisicaoCodBarras})
        EXPECT_FALSE(controle->isEnabled()) << controle->objectName().toStdString();
    EXPECT_EQ(e->grpMateriaisCodBarras->palette().color(QPalette::WindowText), QColor(Qt::gray));
    e->btnExcluiMaterialCodBarras->click(); // no question: an unexpected one fails the test
    EXPECT_EQ(e->Q_MaterialSaidaCodBarras->RecordCount(), 1);
    ASSERT_TRUE(Grava()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Armazenado(1, "bloquear_requisi_erro_leitura"), "0");
    EXPECT_EQ(Gravados(), std::vector<std::string>{"1/7101/0"});
    lista->Q_Parametros->Edit();
    e->cbUtilizaSaidaMateriaisLeituraCodBarras->click();
    EXPECT_TRUE(e->btnIncluiMaterialCodBarras->isEnabled());
    EXPECT_TRUE(e->cmbTipoCodBarras->isEnabled());
    EXPECT_NE(e->grpMateriaisCodBarras->palette().color(QPalette::WindowText), QColor(Qt::gray));
}

} // namespace
