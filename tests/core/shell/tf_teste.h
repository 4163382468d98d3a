#pragma once
// A small screen for the shell's tests: it counts its living instances and remembers whether the
// data module still existed when it was destroyed.
#include "platform/ui/form.h"

class TF_Teste : public vex::platform::Form {
    Q_OBJECT
public:
    explicit TF_Teste(QWidget *owner = nullptr);
    ~TF_Teste() override;

    void FormShow() override;

    bool mostrado = false;

    static int vivos;
    // Whether the error form and the data module existed when the last instance was destroyed.
    static bool erroNaDestruicao;
    static bool dataModuleNaDestruicao;
};

extern TF_Teste *F_Teste;
