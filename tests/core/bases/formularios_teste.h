/*
 * Builds both generations of test screens from two templates, one for the list and one for its
 * detail form; the aliases pair each with its base. The list's FormCreate wires the query, its
 * write statements, the grid and the detail form. A click on Novo, Altera or Exclui then hands the
 * list's own MainTable to the detail form, so both work on one dataset and its one cache of
 * changes.
 */
#pragma once
// A list form and its detail form of each generation over the test table teste_bases.item
// (codigo, descricao, valor >= 0), written as a screen of the system derives from the bases: the
// list owns the query with cached updates and an update object, creates its detail form once and
// binds Novo, Altera and Exclui to the detail form's protocol; the detail form checks its row in
// the dataset's before-post event and may write a dependent row in OnCommit.
#include "core/bases/ordena_coluna.h"
#include "core/bases/tf_detail_grid2.h"
#include "core/bases/tf_detail_grid5.h"
#include "core/bases/tf_entry_grid2.h"
#include "core/bases/tf_entry_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialog_service.h"

#include <QAbstractButton>
#include <QLayout>
#include <QToolButton>

#include <type_traits>

namespace vex::test {

// Ordering by code gives tests a known position: with codes 1, 2 and 3 loaded, code 2 is record 2.
inline const char *SqlListaTeste = R"(
SELECT I.CODIGO, I.DESCRICAO, I.VALOR
  FROM teste_bases.item I
/* Clausula WHERE */
/* Clausula ORDER BY */
 ORDER BY I.CODIGO
)";

// Base is a template parameter, so its members are reached through this->; a bare MainTable would
// not be looked up there.
template <class Base> class DetalheTeste : public Base {
public:
    explicit DetalheTeste(QWidget *owner) : Base(owner)
    {
        this->setWindowTitle(QStringLiteral("Item"));
        // Must exist before the NovoEdit calls, which hand it to each edit. It has no dataset
        // until FormShow.
        DS_Item = new vex::platform::DataSource(this);
        DBE_Codigo = NovoEdit("CODIGO");
        DBE_Descricao = NovoEdit("DESCRICAO");
        DBE_Valor = NovoEdit("VALOR");
        DBG_Dependentes = new vex::platform::DBGrid(this);
        this->layout()->addWidget(DBG_Dependentes);
        DBE_Descricao->OnExit = [this](QObject *) { ++SaidasDescricao; };
    }

    vex::platform::DataSource *DS_Item;
    vex::platform::DBEdit *DBE_Codigo;
    vex::platform::DBEdit *DBE_Descricao;
    vex::platform::DBEdit *DBE_Valor;
    vex::platform::DBGrid *DBG_Dependentes;
    // How many times the description's exit handler ran.
    int SaidasDescricao = 0;
    // How many times the show handler ran.
    int Exibicoes = 0;

    void FormShow() override
    {
        ++Exibicoes;
        DS_Item->SetDataSet(this->MainTable);
        // The check hangs on the dataset and not on an edit, so a post is checked whichever
        // control started it. A description of blanks only is trimmed to empty and refused like a
        // missing one; Abort then leaves by exception, so the post does not go on.
        this->MainTable->BeforePost = [this](vex::platform::Dataset &dados) {
            if (dados.FieldByName("DESCRICAO")->AsString().trimmed().isEmpty()) {
                vex::platform::Dialogs().Warning(QStringLiteral("Informe a descrição!"));
                vex::platform::Abort();
            }
        };
        // Set before the base's FormShow runs, so that the base finds the field, the dataset and
        // the check already in place.
        this->FirstTabField = DBE_Descricao;
        Base::FormShow();
    }

private:
    vex::platform::DBEdit *NovoEdit(const char *campo)
    {
        auto *edit = new vex::platform::DBEdit(this);
        // The name takes the field's spelling: NovoEdit("VALOR") gives DBE_VALOR, not the member's
        // DBE_Valor.
        edit->setObjectName(QStringLiteral("DBE_") + QString::fromLatin1(campo));
        edit->SetDataSource(DS_Item);
        edit->SetDataField(QString::fromLatin1(campo));
        this->layout()->addWidget(edit);
        return edit;
    }
};

using DetalheTeste2 = DetalheTeste<TF_DetailGrid2>;
using DetalheTeste5 = DetalheTeste<TF_DetailGrid5>;

template <class Base, class Detalhe> class ListaTeste : public Base {
public:
    // True when Base is TF_EntryGrid5 itself or derives from it. The if constexpr branches that
    // test it are compiled only for their own generation, so DS_MainTable need not exist in the
    // other base.
    static constexpr bool Segunda = std::is_base_of_v<TF_EntryGrid5, Base>;

    explicit ListaTeste(QWidget *owner = nullptr) : Base(owner)
    {
        this->setWindowTitle(QStringLiteral("Itens"));
    }

    vex::platform::DataSource *DS_Lista = nullptr;
    Detalhe *F_Detalhe = nullptr;

    void FormCreate() override
    {
        // Must come first: the second-generation branch takes DS_MainTable from the base, and the
        // lines after it use a MainTable that this class creates only for the first generation.
        Base::FormCreate();
        if constexpr (Segunda) {
            DS_Lista = this->DS_MainTable;
        } else {
            this->MainTable = new vex::platform::Query(this);
            this->MainTable->SetDatabaseName(QStringLiteral("Data_Base"));
            // With cached updates a Post stays in memory; the statements of the update object run
            // when ApplyUpdates is called.
            this->MainTable->SetCachedUpdates(true);
            this->MainTable->SetUpdateObject(new vex::platform::UpdateSQL(this->MainTable));
            DS_Lista = new vex::platform::DataSource(this);
            DS_Lista->SetDataSet(this->MainTable);
        }
        this->MainTable->SQL.SetText(QString::fromUtf8(SqlListaTeste));
        auto *escrita = this->MainTable->UpdateObject();
        escrita->InsertSQL.SetText(
            QStringLiteral("INSERT INTO teste_bases.item (codigo, descricao, valor) "
                           "VALUES (:CODIGO, :DESCRICAO, :VALOR)"));
        // OLD_CODIGO carries the code the row had before the edit, so the key itself can change:
        // turning code 2 into 7 sets codigo to 7 where codigo is 2.
        escrita->ModifySQL.SetText(
            QStringLiteral("UPDATE teste_bases.item SET codigo = :CODIGO, descricao = :DESCRICAO, "
                           "valor = :VALOR WHERE codigo = :OLD_CODIGO"));
        escrita->DeleteSQL.SetText(
            QStringLiteral("DELETE FROM teste_bases.item WHERE codigo = :OLD_CODIGO"));

        this->Grid = new vex::platform::DBGrid(this);
        this->Grid->SetDataSource(DS_Lista);
        this->Grid->AddColumn("CODIGO", QStringLiteral("Código"), 60);
        this->Grid->AddColumn("DESCRICAO", QStringLiteral("Descrição"), 200);
        this->Grid->AddColumn("VALOR", QStringLiteral("Valor"), 80);
        this->layout()->addWidget(this->Grid);

        // Created hidden and owned by the list, then reused by each click, so counters such as
        // Exibicoes add up over several openings.
        F_Detalhe = vex::platform::CreateForm<Detalhe>(this);
        vex::platform::Connect(this->B_Novo, &QAbstractButton::clicked, this,
                               [this] { F_Detalhe->NovoRegistro(this->MainTable); });
    }

    void B_AlteraClick() override
    {
        // The base's handler runs first; if it throws, the detail form is not reached.
        Base::B_AlteraClick();
        F_Detalhe->AlteraRegistro(this->MainTable);
    }

    void B_ExcluiClick() override
    {
        Base::B_ExcluiClick();
        if constexpr (Segunda)
            F_Detalhe->ExcluiRegistro(this->MainTable, true, vex::platform::mrNo);
        else
            F_Detalhe->ExcluiRegistro(this->MainTable);
    }
};

using ListaTeste2 = ListaTeste<TF_EntryGrid2, DetalheTeste2>;
using ListaTeste5 = ListaTeste<TF_EntryGrid5, DetalheTeste5>;

} // namespace vex::test
