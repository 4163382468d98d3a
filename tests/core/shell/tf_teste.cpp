/*
 * Implements a test screen whose static members outlive its instances, so tests can read them
 * after the forms are freed.
 */
#include "tests/core/shell/tf_teste.h"

#include "core/dialogs/tf_erro.h"
#include "core/shell/tdatamodule_library.h"

int TF_Teste::vivos = 0;
bool TF_Teste::erroNaDestruicao = false;
bool TF_Teste::dataModuleNaDestruicao = false;
TF_Teste *F_Teste = nullptr;

TF_Teste::TF_Teste(QWidget *owner) : Form(owner)
{
    setWindowTitle("Teste");
    ++vivos;
}

TF_Teste::~TF_Teste()
{
    // Each destruction overwrites both flags, so they describe the last one.
    erroNaDestruicao = F_Erro != nullptr;
    dataModuleNaDestruicao = DataModule_Library != nullptr;
    --vivos;
}

void TF_Teste::FormShow()
{
    mostrado = true;
}
