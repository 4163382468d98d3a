-- The amounts a direct order's document prints, kept with the order: IPI, the discount and the
-- surcharge, as the order editor computes them from the items' totals (items with their IPI and
-- ST). The discount of type 'P' is a percent of that total, of type 'V' a value; the payment
-- condition's percent (desconto2) comes off what the commercial discount leaves. The surcharge is
-- a percent ('P') of the total or a value. Rounded to cents, halves away from zero.
CREATE OR REPLACE FUNCTION orbeq_mat.totaliza_ordem_direta()
RETURNS trigger
LANGUAGE plpgsql
AS $$
DECLARE
    v_total numeric;
    v_ipi numeric;
    v_desconto numeric := coalesce(NEW.desconto, 0);
    v_desconto2 numeric := coalesce(NEW.desconto2, 0);
    v_comercial numeric;
BEGIN
    SELECT coalesce(sum(coalesce(i.valor_total, 0) + coalesce(i.valor_ipi, 0) + coalesce(i.valor_icms_st, 0)), 0),
           coalesce(sum(coalesce(i.valor_ipi, 0)), 0)
      INTO v_total, v_ipi
      FROM orbeq_mat.item_compra i
     WHERE i.ano_ordem_compra = NEW.ano_ordem_compra
       AND i.numero_ordem_compra = NEW.numero_ordem_compra;
    v_comercial := CASE WHEN NEW.tipo_desconto = 'P' THEN v_total * v_desconto / 100 ELSE v_desconto END;
    NEW.ipi := v_ipi;
    NEW.valor_descontos := round(CASE
                                     WHEN v_desconto2 <= 0 THEN v_comercial
                                     WHEN v_desconto <= 0 THEN v_total * v_desconto2 / 100
                                     ELSE v_comercial + (v_total - v_comercial) * v_desconto2 / 100
                                 END, 2);
    NEW.valor_acrescimos := round(CASE WHEN NEW.tipo_acrescimo = 'P'
                                       THEN coalesce(NEW.acrescimos, 0) * v_total / 100
                                       ELSE coalesce(NEW.acrescimos, 0) END, 2);
    RETURN NEW;
END
$$;

-- A written item has its order's amounts computed again.
CREATE OR REPLACE FUNCTION orbeq_mat.totaliza_ordem_direta_do_item()
RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    IF TG_OP <> 'INSERT' THEN
        UPDATE orbeq_mat.ordem_compra o SET ipi = o.ipi
         WHERE o.ano_ordem_compra = OLD.ano_ordem_compra AND o.numero_ordem_compra = OLD.numero_ordem_compra
           AND o.direta = 1;
    END IF;
    IF TG_OP <> 'DELETE' THEN
        UPDATE orbeq_mat.ordem_compra o SET ipi = o.ipi
         WHERE o.ano_ordem_compra = NEW.ano_ordem_compra AND o.numero_ordem_compra = NEW.numero_ordem_compra
           AND o.direta = 1;
    END IF;
    RETURN NULL;
END
$$;

CREATE OR REPLACE TRIGGER ordem_compra_direta_totais
    BEFORE INSERT OR UPDATE ON orbeq_mat.ordem_compra
    FOR EACH ROW WHEN (NEW.direta = 1)
    EXECUTE FUNCTION orbeq_mat.totaliza_ordem_direta();

CREATE OR REPLACE TRIGGER item_compra_totais_ordem_direta
    AFTER INSERT OR UPDATE OR DELETE ON orbeq_mat.item_compra
    FOR EACH ROW
    EXECUTE FUNCTION orbeq_mat.totaliza_ordem_direta_do_item();
