-- The voucher print's item rows: the order lines still to be delivered (a
-- view in the suite, a table here) and the import dispatch of each lot.

-- One row per order line not yet delivered in full.
CREATE TABLE VT_V_MV_Insumos_NPPendiente (
    TC             varchar(4)   NOT NULL,
    IDCOMPROBANTE  varchar(13)  NOT NULL,
    IDARTICULO     varchar(25)  NOT NULL
)
GO
CREATE INDEX IX_VT_V_MV_Insumos_NPPendiente ON VT_V_MV_Insumos_NPPendiente (TC, IDCOMPROBANTE, IDARTICULO)
GO

-- The import dispatch of a lot: who cleared it (ControladoPor) and where it
-- came from (Descripcion).
CREATE TABLE stk_despachos (
    NroLote        varchar(50)   NOT NULL,
    ControladoPor  varchar(100)  NULL,
    Descripcion    varchar(100)  NULL
)
GO
CREATE INDEX IX_stk_despachos_NroLote ON stk_despachos (NroLote)
GO
