-- Accounting: the chart of accounts, the withholding and discount accounts of
-- receipts and payment orders, the ledger of accounting entries and the
-- applications of receipts to the vouchers they pay.

-- Chart of accounts. MedioDePago says how a payment line on the account is
-- paid: EF cash, CH cheques, TJ card, DB, DC, and the withholdings RI (IVA),
-- RG (Ganancias), RB (IIBB), RO (others), compared as stored (" EF" is not
-- cash). TipoVista BC marks bank accounts.
CREATE TABLE MA_CUENTAS (
    Codigo          varchar(20)   NOT NULL,
    CodigoOpcional  varchar(20)   NULL,
    Descripcion     varchar(60)   NULL,
    MedioDePago     varchar(4)    NULL,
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

-- Applications: a voucher (TC, SUCURSAL, NUMERO, LETRA; IDCOMPROBANTE its
-- 13-character key) that pays or cancels another, the origin (TCO_ORIGEN,
-- IDCOMPROBANTE_ORIGEN and its branch, number and letter), on the customer's
-- or supplier's account CUENTA, for IMPORTE. TC_PRINT and IDCOMPROBANTE_PRINT name the voucher whose
-- print lists the application (the receipt itself).
CREATE TABLE MV_APLICACION (
    TC                    varchar(4)   NOT NULL,
    IDCOMPROBANTE         char(13)     NOT NULL,
    SUCURSAL              char(4)      NOT NULL,
    NUMERO                char(8)      NOT NULL,
    LETRA                 char(1)      NOT NULL,
    CUENTA                varchar(20)  NOT NULL,
    TCO_ORIGEN            varchar(4)   NOT NULL,
    IDCOMPROBANTE_ORIGEN  char(13)     NOT NULL,
    SUCURSAL_ORIGEN       char(4)      NULL,
    NUMERO_ORIGEN         char(8)      NULL,
    LETRA_ORIGEN          char(1)      NULL,
    IMPORTE               money        NULL DEFAULT (0),
    TC_PRINT              varchar(4)   NULL,
    IDCOMPROBANTE_PRINT   char(13)     NOT NULL,
    CONSTRAINT PK_MV_APLICACION PRIMARY KEY CLUSTERED (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN,
                                                       IDCOMPROBANTE_ORIGEN, IDCOMPROBANTE_PRINT)
)
GO

-- What users who are not administrators read in place of the accounts and the
-- ledger (the data-access class puts these names into their queries). This
-- database keeps no confidential accounts apart, so they show every row.
CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS
GO

CREATE VIEW SS_MV_ASIENTOS AS SELECT * FROM MV_ASIENTOS
GO
