#pragma once
// The order editor's side of its items: the item editor it creates once, the handlers of its
// items dataset (a new item's defaults, and the BRC and approval-rule checks before an item is
// stored), and its item buttons.
class QToolButton;
class TF_OrdemCompraDiretaDetalhe;

// Creates the item editor owned by the order editor and binds the items dataset's after-insert
// and before-post handlers. Called once, when the order editor is created.
void LigaItensOrdem(TF_OrdemCompraDiretaDetalhe &ordem);

// A new item: its id from ORBEQ_MAT.SQ_ITEM_COMPRA, the order's year and number, the kind from the
// order's category, and every tax, discount and surcharge at 0.
void Q_ItemCompraAfterInsert(TF_OrdemCompraDiretaDetalhe &ordem);
// The generated quantity, then the BRC rules and the stock approval rules; a refusal shows its
// message and aborts the post.
void Q_ItemCompraBeforePost(TF_OrdemCompraDiretaDetalhe &ordem);

// B_Adiciona, B_Altera (also the grid's double click) and B_Exclui of the items tab: the order
// row is saved first when it is being edited, then the item editor adds, changes or deletes the
// current item, and the order's totals are computed again whatever happened.
void BotaoItens(TF_OrdemCompraDiretaDetalhe &ordem, QToolButton *botao);
