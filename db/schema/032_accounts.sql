-- Accounting: the chart of accounts, the withholding and discount accounts of
-- receipts and payment orders, and the ledger of accounting entries.

-- Chart of accounts. MedioDePago says how a payment line on the account is
-- paid: EF cash, CH cheques, TJ card, DB, DC, and the withholdings RI (IVA),
-- RG (Ganancias), RB (IIBB), RO (others). TipoVista BC marks bank accounts.
CREATE TABLE MA_CUENTAS (
    Codigo          varchar(20)   NOT NULL,
    CodigoOpcional  varchar(20)   NULL,
    Descripcion     varchar(60)   NULL,
    MedioDePago     varchar(2)    NULL,
    TipoVista       varchar(2)    NULL,
    Imputable       bit           NULL DEFAULT (1),
    CONSTRAINT PK_MA_CUENTAS PRIMARY KEY CLUSTERED (Codigo)
)
GO

-- Set-up accounts of receipts (CB_) and payment orders (PG_); the CFI_ columns
-- stand in for a blank withholding account of either kind. One row.
CREATE TABLE TA_CUENTASIVA (
    CB_RETIVA     varchar(20)  NULL,
    CB_RETGAN     varchar(20)  NULL,
    CB_RETIB      varchar(20)  NULL,
    CB_DESCUENTO  varchar(20)  NULL,
    PG_RETIVA     varchar(20)  NULL,
    PG_RETGAN     varchar(20)  NULL,
    PG_RETIB      varchar(20)  NULL,
    PG_DESCUENTO  varchar(20)  NULL,
    CFI_RETPERC   varchar(20)  NULL,
    CFI_RETIGAN   varchar(20)  NULL,
    CFI_RETIBTOS  varchar(20)  NULL
)
GO

-- The ledger: one row per line of an accounting entry. An entry is one voucher
-- (TC, SUCURSAL, NUMERO, LETRA) with its entry number, operating month and
-- period; [DEBE-HABER] is D for a debit line and H for a credit line.
CREATE TABLE MV_ASIENTOS (
    ID                int           IDENTITY(1,1) NOT NULL,
    TC                varchar(4)    NOT NULL,
    SUCURSAL          char(4)       NOT NULL,
    NUMERO            char(8)       NOT NULL,
    LETRA             char(1)       NOT NULL,
    FECHA             datetime      NULL,
    [NUMERO ASIENTO]  int           NOT NULL DEFAULT (0),
    MES_OPERATIVO     smallint      NOT NULL DEFAULT (0),
    PERIODO           smallint      NOT NULL DEFAULT (0),
    RENGLON           smallint      NOT NULL DEFAULT (0),
    CUENTA            varchar(20)   NULL,
    DETALLE           varchar(100)  NULL,
    [DEBE-HABER]      char(1)       NULL,
    IMPORTE           money         NULL DEFAULT (0),
    CCOSTO            varchar(10)   NULL,
    CONSTRAINT PK_MV_ASIENTOS PRIMARY KEY CLUSTERED (ID)
)
GO

-- What users who are not administrators read in place of the accounts and the
-- ledger (the data-access class puts these names into their queries). This
-- database keeps no confidential accounts apart, so they show every row.
CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS
GO

CREATE VIEW SS_MV_ASIENTOS AS SELECT * FROM MV_ASIENTOS
GO
