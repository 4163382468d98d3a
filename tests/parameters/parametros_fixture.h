#pragma once
// The materials parameters list over the test cluster: three companies (the user may use 1 and 2),
// the masters the rule book looks codes up in, and a small editor that shows the list's row the
// way the real editor does, with the dialogs scripted.
#include "core/bases/tf_detail_grid2.h"
#include "parameters/editor_parametros.h"
#include "parameters/tf_parametros_materiais.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/core/routines/sessao_teste.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <memory>
#include <string>

namespace vex::test {

inline constexpr const char *UsuarioParametros = "PARAMETRIZADOR";

// A detail form over the list's dataset that answers the rule book as an editor: the chosen
// company by key, the texts its edits would show (the fields' own texts), the two captions, and
// a record of the tabs opened and the columns focused.
class EditorTeste : public TF_DetailGrid2, public EditorParametros {
    Q_OBJECT
public:
    explicit EditorTeste(QWidget *owner = nullptr);

    vex::platform::Variant CodigoEmpresa;
    QStringList Focos;
    QList<AbaParametros> Abas;
    // Texts shown by edits that differ from their fields.
    std::map<QString, QString> TextosMostrados;

    EmpresaEditor EmpresaEscolhida() const override;
    QString TextoDaEdicao(const QString &Coluna) const override;
    QString TextoAutoTextoProcessoWeb() const override;
    QString LegendaDaCaixa(const QString &Coluna) const override;
    void AtivaAba(AbaParametros Aba) override;
    void FocaColuna(const QString &Coluna, bool SelecionaTexto) override;
};

class ParametrosTeste : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Creates the list with its test editor and shows it (the rows are read).
    TF_Parametros_Materiais &AbreLista();
    // A new row of company `empresa` that passes every rule: the defaults of a new row, the
    // required columns, and the occurrence option with its occurrence.
    void NovaLinhaValida(int empresa = 1);
    // Sets columns of the list's current row (numbers and texts as given; nullptr for Null).
    void Define(const char *coluna, const vex::platform::Variant &valor);
    // Saves through the editor's Grava; false when the save was refused or failed (a failure's
    // text goes to `erros`).
    bool Grava();
    bool Grava(TF_DetailGrid2 &Formulario);
    // Lets pending window work run (the monitoring message waits for the save to end).
    static void ProcessaEventos();

    static std::string Valor(const std::string &sql);
    static int Contagem(const std::string &sql);
    // A column of a company's stored row, as the server writes it as text ("" for NULL).
    static std::string Armazenado(int empresa, const std::string &coluna);

    std::unique_ptr<SessaoDaBiblioteca> sessao;
    std::unique_ptr<vex::platform::ScriptedDialogs> dialogs;
    TF_Parametros_Materiais *lista = nullptr;
    EditorTeste *editor = nullptr;
    QStringList erros;
};

} // namespace vex::test
