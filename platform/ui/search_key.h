#pragma once
// F3 on a code field opens its search: the handler runs through the exception wrapper of the
// field's application object, and the key goes no further.
//
//     OnSearchKey(DBE_Fornecedor, [this] { B_PesquisaFornecedorClick(); });
#include <functional>

class QWidget;

namespace vex::platform {

void OnSearchKey(QWidget *field, std::function<void()> search);

} // namespace vex::platform
