-- Voucher books: each book of a voucher type (V_TA_Cpte) serves a business
-- unit (empty: every unit) and issues the letters of Letras; per letter L it
-- holds the branch of the series (L_SUC_DEFAULT), its range (L_NRO_DESDE to
-- L_NRO_HASTA), the number the next voucher gets (L_ULTIMO_NRO) and the day
-- after which the series may no longer be used (VenceL). EXTERNO and
-- Modificanumeracion are text flags; FechaHora_Modificacion says when a used
-- number was last written back.
ALTER TABLE V_TA_Cpte ADD
    UNEGOCIO                char(4)       NULL,
    Letras                  varchar(10)   NULL,
    EXTERNO                 varchar(10)   NULL,
    Modificanumeracion      varchar(10)   NULL,
    FechaHora_Modificacion  varchar(20)   NULL,
    A_SUC_DEFAULT     int           NULL,
    A_NRO_DESDE       int           NULL,
    A_NRO_HASTA       int           NULL,
    A_ULTIMO_NRO      int           NULL,
    VenceA             datetime      NULL,
    B_SUC_DEFAULT     int           NULL,
    B_NRO_DESDE       int           NULL,
    B_NRO_HASTA       int           NULL,
    B_ULTIMO_NRO      int           NULL,
    VenceB             datetime      NULL,
    C_SUC_DEFAULT     int           NULL,
    C_NRO_DESDE       int           NULL,
    C_NRO_HASTA       int           NULL,
    C_ULTIMO_NRO      int           NULL,
    VenceC             datetime      NULL,
    E_SUC_DEFAULT     int           NULL,
    E_NRO_DESDE       int           NULL,
    E_NRO_HASTA       int           NULL,
    E_ULTIMO_NRO      int           NULL,
    VenceE             datetime      NULL,
    R_SUC_DEFAULT     int           NULL,
    R_NRO_DESDE       int           NULL,
    R_NRO_HASTA       int           NULL,
    R_ULTIMO_NRO      int           NULL,
    VenceR             datetime      NULL,
    X_SUC_DEFAULT     int           NULL,
    X_NRO_DESDE       int           NULL,
    X_NRO_HASTA       int           NULL,
    X_ULTIMO_NRO      int           NULL,
    VenceX             datetime      NULL,
    M_SUC_DEFAULT     int           NULL,
    M_NRO_DESDE       int           NULL,
    M_NRO_HASTA       int           NULL,
    M_ULTIMO_NRO      int           NULL,
    VenceM             datetime      NULL
GO

-- The second book table, read when V_TA_Cpte has no row for a type and book.
CREATE TABLE TA_Comprobantes (
    CODIGO                  varchar(4)    NOT NULL,
    SISTEMA                 varchar(20)   NOT NULL,
    TALONARIO               int           NOT NULL,
    DESCRIPCION             varchar(50)   NULL,
    FechaHora_Modificacion  varchar(20)   NULL,
    A_SUC_DEFAULT     int           NULL,
    A_ULTIMO_NRO      int           NULL,
    B_SUC_DEFAULT     int           NULL,
    B_ULTIMO_NRO      int           NULL,
    C_SUC_DEFAULT     int           NULL,
    C_ULTIMO_NRO      int           NULL,
    E_SUC_DEFAULT     int           NULL,
    E_ULTIMO_NRO      int           NULL,
    R_SUC_DEFAULT     int           NULL,
    R_ULTIMO_NRO      int           NULL,
    X_SUC_DEFAULT     int           NULL,
    X_ULTIMO_NRO      int           NULL,
    M_SUC_DEFAULT     int           NULL,
    M_ULTIMO_NRO      int           NULL,
    CONSTRAINT PK_TA_Comprobantes PRIMARY KEY CLUSTERED (CODIGO, SISTEMA, TALONARIO)
)
GO

-- Used numbers of the accounting books and of purchase orders: one row per
-- number, the voucher number split into branch, number and letter.
CREATE TABLE V_MV_CTROL_CPTE (
    TC        varchar(4)  NOT NULL,
    SUCURSAL  char(4)     NOT NULL,
    NUMERO    char(8)     NOT NULL,
    LETRA     char(1)     NOT NULL
)
GO

CREATE INDEX IX_V_MV_CTROL_CPTE ON V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA)
GO

-- Trips of the delivery vehicles, each numbered as a voucher of type VJ.
CREATE TABLE MV_VIAJES (
    ID             int           IDENTITY(1,1) NOT NULL,
    TC             varchar(4)    NOT NULL,
    IDCOMPROBANTE  varchar(13)   NOT NULL,
    FECHA          datetime      NULL,
    PATENTE        varchar(10)   NULL,
    CHOFER         varchar(50)   NULL,
    CONSTRAINT PK_MV_VIAJES PRIMARY KEY CLUSTERED (ID)
)
GO

CREATE INDEX IX_MV_VIAJES_Comprobante ON MV_VIAJES (TC, IDCOMPROBANTE)
GO

CREATE INDEX IX_Drelkamor_Comprobante ON Drelkamor (TC, IdComprobante)
GO

-- Sub-diaries of the accounting entries, and the sub-diary of each voucher type.
CREATE TABLE MA_SUBDIARIOS (
    CODIGO       varchar(4)   NOT NULL,
    DESCRIPCION  varchar(50)  NULL,
    CONSTRAINT PK_MA_SUBDIARIOS PRIMARY KEY CLUSTERED (CODIGO)
)
GO

CREATE TABLE MA_SUBDIARIOSCOMPROBANTES (
    TC         varchar(4)  NOT NULL,
    Subdiario  varchar(4)  NULL,
    CONSTRAINT PK_MA_SUBDIARIOSCOMPROBANTES PRIMARY KEY CLUSTERED (TC)
)
GO

-- Cost-centre lines of the accounting entries, numbered like the entries.
CREATE TABLE MV_ASIENTOSCCOSTO (
    PERIODO           smallint      NOT NULL DEFAULT (0),
    MES_OPERATIVO     smallint      NOT NULL DEFAULT (0),
    [NUMERO ASIENTO]  int           NOT NULL DEFAULT (0),
    CUENTA            varchar(20)   NOT NULL,
    SECUENCIA         int           NOT NULL DEFAULT (0),
    CCOSTO            varchar(10)   NOT NULL,
    TIPO_REG          varchar(4)    NOT NULL DEFAULT (''),
    IMPORTE           money         NULL DEFAULT (0),
    CONSTRAINT PK_MV_ASIENTOSCCOSTO PRIMARY KEY CLUSTERED (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], CUENTA, SECUENCIA, CCOSTO, TIPO_REG)
)
GO

-- The sub-diary (record type) of each entry line.
ALTER TABLE MV_ASIENTOS ADD
    TIPO_REG  varchar(4)  NULL
GO

-- Purchase vouchers carry their number split as well.
ALTER TABLE C_MV_CPTE ADD
    SUCURSAL  char(4)  NULL,
    NUMERO    char(8)  NULL,
    LETRA     char(1)  NULL
GO

CREATE INDEX IX_MV_ASIENTOS_Serie ON MV_ASIENTOS (TC, SUCURSAL, LETRA)
GO

CREATE INDEX IX_MV_ASIENTOS_Registro ON MV_ASIENTOS (MES_OPERATIVO, PERIODO, TIPO_REG)
GO

CREATE INDEX IX_MV_ASIENTOSCCOSTO_Registro ON MV_ASIENTOSCCOSTO (MES_OPERATIVO, PERIODO, TIPO_REG)
GO
