#pragma once
// A list form of each generation over teste_filtro.item, written as a screen derives from the
// bases. Both lists show only the rows under a limit given as a parameter of their own SQL, so
// that every filter must keep the list's parameters.
#include "core/bases/tf_entry_grid2.h"
#include "core/bases/tf_entry_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/form.h"

#include <memory>

namespace vex::test {

inline const char *SqlLista2 = R"(
SELECT codigo, descricao, preco, cadastro, obs
  FROM teste_filtro.item
 WHERE codigo < :limite
 ORDER BY codigo
)";

inline const char *SqlLista5 = R"(
SELECT I.CODIGO, I.DESCRICAO, I.PRECO, I.CADASTRO, I.OBS
  FROM (SELECT * FROM teste_filtro.item WHERE codigo < :limite) I
/* Clausula WHERE */
/* Clausula ORDER BY */
 ORDER BY I.CODIGO
)";

class ListaFiltro2 : public TF_EntryGrid2 {
public:
    using TF_EntryGrid2::TF_EntryGrid2;

    void FormCreate() override
    {
        TF_EntryGrid2::FormCreate();
        MainTable = new vex::platform::Query(this);
        MainTable->SetDatabaseName(QStringLiteral("Data_Base"));
        MainTable->SQL.SetText(QString::fromUtf8(SqlLista2));
        MainTable->ParamByName(QStringLiteral("limite")).SetAsInteger(1000);
    }
};

class ListaFiltro5 : public TF_EntryGrid5 {
public:
    using TF_EntryGrid5::TF_EntryGrid5;

    void FormCreate() override
    {
        TF_EntryGrid5::FormCreate();
        MainTable->SQL.SetText(QString::fromUtf8(SqlLista5));
        MainTable->ParamByName(QStringLiteral("limite")).SetAsInteger(1000);
    }
};

template <class Lista> using Formulario = std::unique_ptr<Lista, void (*)(Lista *)>;

// A list created and shown (its rows are open); freed when the pointer goes.
template <class Lista> Formulario<Lista> MostraLista()
{
    Formulario<Lista> lista(vex::platform::CreateForm<Lista>(), [](Lista *l) { l->Free(); });
    lista->Show();
    return lista;
}

} // namespace vex::test
