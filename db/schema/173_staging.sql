-- Print staging: the printable lines of the vouchers a station is about to
-- print, read by the voucher forms, and one row of pictures per voucher.

-- One row per printable line. Usuario is the station ("<computer>|<user>");
-- rows of one voucher print in ID order. Tipo is the row kind: '' header or
-- footer observation, '3' spacer and 'M' title of a section heading, 'TA'
-- task, 'IN' item, 'OC' other concept, 'XX' dispatch text, 'ZZ' lot list.
-- Columna1 to COLUMNA17 hold the line's values as text, by kind.
CREATE TABLE AUX_MV_CPTE (
    ID               int           IDENTITY(1,1) NOT NULL,
    Usuario          varchar(100)  NULL,
    TC               varchar(4)    NULL,
    IdComprobante    varchar(13)   NULL,
    IdComplemento    int           NULL,
    IDARTICULO       char(25)      NULL,
    Tipo             varchar(2)    NULL,
    Seccion          varchar(max)  NULL,
    Encabezado       varchar(max)  NULL,
    PieDePagina      varchar(max)  NULL,
    Columna2         varchar(max)  NULL,
    FormaDePago      varchar(250)  NULL,
    IMPORTEENLETRAS  varchar(255)  NULL,
    Columna1         varchar(255)  NULL,
    Columna3         varchar(255)  NULL,
    Columna4         varchar(255)  NULL,
    Columna5         varchar(255)  NULL,
    Columna6         varchar(255)  NULL,
    Columna7         varchar(255)  NULL,
    Columna8         varchar(255)  NULL,
    Columna9         varchar(255)  NULL,
    Columna10        varchar(255)  NULL,
    Columna11        varchar(255)  NULL,
    Columna12        varchar(255)  NULL,
    Columna13        varchar(255)  NULL,
    Columna14        varchar(255)  NULL,
    Columna15        varchar(255)  NULL,
    COLUMNA16        varchar(255)  NULL,
    COLUMNA17        varchar(255)  NULL,
    CANTIDAD_ORIGEN  money         NULL,
    CONSTRAINT PK_AUX_MV_CPTE PRIMARY KEY CLUSTERED (ID)
)
GO
CREATE INDEX IX_AUX_MV_CPTE_Comprobante ON AUX_MV_CPTE (Usuario, TC, IdComprobante, IdComplemento)
GO

-- The pictures of a staged voucher: its QR code, the tax authority's picture
-- and the company logo with the logo's place ("NO", "IZ" left, "CE" centre).
CREATE TABLE AUX_MV_CPTEQR (
    Usuario        varchar(50)     NULL,
    TC             varchar(4)      NULL,
    IdComprobante  varchar(13)     NULL,
    muestra_logo   varchar(2)      NULL,
    QR_AFIP        varbinary(max)  NULL,
    IMG_AFIP       varbinary(max)  NULL,
    LOGO_EMPRESA   varbinary(max)  NULL
)
GO
CREATE INDEX IX_AUX_MV_CPTEQR_Comprobante ON AUX_MV_CPTEQR (TC, IdComprobante)
GO

-- Observations of a voucher: Tipo_Obs 'EN' the header observation, 'PP' the
-- footer one, 'OC' other concepts; SECUENCIA orders them.
CREATE TABLE V_MV_CPTE_Observ (
    ID             int           IDENTITY(1,1) NOT NULL,
    TC             varchar(4)    NOT NULL,
    IDCOMPROBANTE  varchar(13)   NOT NULL,
    IDCOMPLEMENTO  int           NOT NULL DEFAULT (0),
    SECUENCIA      int           NOT NULL,
    Tipo_Obs       varchar(2)    NULL,
    Observacion    varchar(max)  NULL,
    CONSTRAINT PK_V_MV_CPTE_Observ PRIMARY KEY CLUSTERED (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA)
)
GO
