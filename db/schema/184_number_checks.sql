-- Stock by lot: what each lot (NroLote) of an article holds in a deposit. The
-- stock posting draws a line's quantity from the lots, lowest lot first.
CREATE TABLE STK_SERIES_Y_LOTES (
    IdArticulo  char(25)       NOT NULL,
    IDDEPOSITO  char(4)        NOT NULL,
    NroLote     varchar(25)    NULL,
    CANTIDAD    decimal(18,4)  NULL DEFAULT (0)
)
GO

CREATE INDEX IX_STK_SERIES_Y_LOTES ON STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote)
GO

-- Stock balance of an article in each of its units (EQUIVALENCIA) per deposit.
CREATE TABLE STK_SALDOS_UNIDADES (
    IDARTICULO    char(25)       NOT NULL,
    EQUIVALENCIA  char(4)        NOT NULL,
    IDDEPOSITO    char(4)        NOT NULL,
    STOCK         decimal(18,4)  NULL DEFAULT (0),
    CONSTRAINT PK_STK_SALDOS_UNIDADES PRIMARY KEY CLUSTERED (IDARTICULO, EQUIVALENCIA, IDDEPOSITO)
)
GO

-- The origin (country or region code) of an import dispatch.
ALTER TABLE stk_despachos ADD
    IdOrigen  varchar(10)  NULL
GO
