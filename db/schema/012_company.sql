-- Company: business units, cash registers, currencies and their daily
-- exchange rates. Codes are kept right-aligned in their fixed width ("   1").

-- A unit with a CUIT of its own counts as its own company; otherwise the
-- company-wide configuration keys apply.
CREATE TABLE V_TA_UnidadNegocio (
    CODIGO        char(4)       NOT NULL,
    DESCRIPCION   varchar(50)   NULL,
    RAZON_SOCIAL  varchar(100)  NULL,
    CUIT          varchar(13)   NULL,
    PDV           varchar(4)    NULL,
    usaefc        bit           NULL DEFAULT (0),
    ruta_reporte  varchar(255)  NULL,
    CONSTRAINT PK_V_TA_UnidadNegocio PRIMARY KEY CLUSTERED (CODIGO)
)
GO

CREATE TABLE V_TA_Cajas (
    IDCAJAS      char(4)      NOT NULL,
    DESCRIPCION  varchar(50)  NULL,
    CONSTRAINT PK_V_TA_Cajas PRIMARY KEY CLUSTERED (IDCAJAS)
)
GO

-- Currencies in CODIGO order are currencies 1 to 5; currency 1 is the peso.
-- CODIGO is the currency's number in its fixed width ("   2"), the code that
-- price rows, articles and vouchers name.
CREATE TABLE TA_MONEDAS (
    CODIGO       varchar(5)   NOT NULL,
    DESCRIPCION  varchar(50)  NULL,
    CONSTRAINT PK_TA_MONEDAS PRIMARY KEY CLUSTERED (CODIGO)
)
GO

-- Exchange rates by date and time: MonedaN is the rate of currency N; ID
-- numbers the rows as they are entered.
CREATE TABLE ta_Cotizacion (
    ID          int       IDENTITY(1,1) NOT NULL,
    FECHA_HORA  datetime  NOT NULL,
    Moneda1     money     NULL,
    Moneda2     money     NULL,
    moneda3     money     NULL,
    moneda4     money     NULL,
    moneda5     money     NULL,
    CONSTRAINT PK_ta_Cotizacion PRIMARY KEY CLUSTERED (FECHA_HORA)
)
GO
