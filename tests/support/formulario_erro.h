#pragma once
// Errors of a test go to the library's error form, as once the host handed its session over
// (for tests of the first-generation library, which link its core).
#include "core/dialogs/tf_erro.h"
#include "platform/ui/application.h"

namespace vex::test {

class ComFormularioDeErro {
public:
    ComFormularioDeErro()
    {
        if (!F_Erro)
            vex::platform::Application::Instance().CreateForm(F_Erro);
        vex::platform::Application::Instance().SetOnException(
            [](QObject *origem, const std::exception &erro) { F_Erro->Translate(origem, erro); });
    }
    ~ComFormularioDeErro() { vex::platform::Application::Instance().ClearOnException(); }
    ComFormularioDeErro(const ComFormularioDeErro &) = delete;
    ComFormularioDeErro &operator=(const ComFormularioDeErro &) = delete;
};

} // namespace vex::test
