-- Items: the article view Quendaril (a table here), units, rubros and
-- families, unit equivalences per article, suppliers, and the price lists
-- (headers TormiralCAB, rows Tormiral).
--
-- Article codes and bar codes are kept in the suite's 25-character key form:
-- a code of digits only is right-aligned (it begins with blanks), any other
-- code is left-aligned. Units, rubros, types, lists and currencies use the
-- 4-character form ("   1", "KG  ").

CREATE TABLE V_TA_UNIDAD (
    IDUNIDAD     char(4)      NOT NULL,
    DESCRIPCION  varchar(50)  NULL,
    CONSTRAINT PK_V_TA_UNIDAD PRIMARY KEY CLUSTERED (IDUNIDAD)
)
GO

CREATE TABLE V_TA_RUBROS (
    IDRUBRO      char(4)      NOT NULL,
    DESCRIPCION  varchar(50)  NULL,
    CONSTRAINT PK_V_TA_RUBROS PRIMARY KEY CLUSTERED (IDRUBRO)
)
GO

-- Article types; an article's type is also its business unit where the
-- company keeps one company per business unit.
CREATE TABLE V_TA_TipoArticulo (
    IDTIPO       char(4)      NOT NULL,
    DESCRIPCION  varchar(50)  NULL,
    CONSTRAINT PK_V_TA_TipoArticulo PRIMARY KEY CLUSTERED (IDTIPO)
)
GO

-- Families form a tree encoded in the code: the levels have the widths of the
-- configuration keys FLIA_NIVEL1 to FLIA_NIVEL6, so a parent's code is a prefix
-- of its children's. MKBase is the family's base mark-up (percent).
CREATE TABLE V_TA_FAMILIAS (
    IDFAMILIA    varchar(20)  NOT NULL,
    DESCRIPCION  varchar(60)  NULL,
    MKBase       money        NULL DEFAULT (0),
    CONSTRAINT PK_V_TA_FAMILIAS PRIMARY KEY CLUSTERED (IDFAMILIA)
)
GO

-- What users who are not administrators read and write in place of the
-- families (the data-access class puts this name into their statements).
CREATE VIEW SS_V_TA_FAMILIAS AS SELECT * FROM V_TA_FAMILIAS
GO

-- Suppliers. idLista is the supplier's own purchase list, blank when none.
CREATE TABLE VT_PROVEEDORES (
    Codigo        varchar(15)   NOT NULL,
    razon_social  varchar(100)  NULL,
    CUIT          varchar(13)   NULL,
    Domicilio     varchar(100)  NULL,
    Localidad     varchar(60)   NULL,
    Telefono      varchar(40)   NULL,
    idLista       char(4)       NULL,
    CONSTRAINT PK_VT_PROVEEDORES PRIMARY KEY CLUSTERED (Codigo)
)
GO

-- The article view. IDUNIDAD is the base unit. CODIGOBARRA is the main bar
-- code, CODIGOBARRADUN the case (DUN-14) bar code whose unit is UD_TTE, and
-- CODIGOBARRA1 to CODIGOBARRA4 four extra bar codes with their units UMCB1 to
-- UMCB4 (NULL: the base unit). CodigoArtProveedor is the code that the usual
-- supplier CuentaProveedor gives the article. IDTIPO is the article type.
-- DescripAbrev is the short description, Moneda the currency number (1 the
-- first currency) in the 4-character form, TasaIVA the article's VAT rate in
-- percent (0: the configured default rate), Suspendido marks an article taken
-- off ("De Baja / Bloqueado").
CREATE TABLE Quendaril (
    IDARTICULO          char(25)      NOT NULL,
    DESCRIPCION         varchar(100)  NULL,
    DescripAbrev        varchar(100)  NULL,
    IDUNIDAD            char(4)       NULL,
    IDRUBRO             char(4)       NULL,
    IDFAMILIA           varchar(20)   NULL,
    IDTIPO              char(4)       NULL,
    CODIGOBARRA         char(25)      NULL,
    CODIGOBARRADUN      char(25)      NULL,
    UD_TTE              char(4)       NULL,
    CODIGOBARRA1        char(25)      NULL,
    UMCB1               char(4)       NULL,
    CODIGOBARRA2        char(25)      NULL,
    UMCB2               char(4)       NULL,
    CODIGOBARRA3        char(25)      NULL,
    UMCB3               char(4)       NULL,
    CODIGOBARRA4        char(25)      NULL,
    UMCB4               char(4)       NULL,
    CodigoArtProveedor  char(25)      NULL,
    CuentaProveedor     varchar(15)   NULL,
    COSTO               money         NULL DEFAULT (0),
    Moneda              char(4)       NULL,
    TasaIVA             decimal(18,4) NULL,
    USALOTE             bit           NULL DEFAULT (0),
    USASERIE            bit           NULL DEFAULT (0),
    Suspendido          bit           NULL DEFAULT (0),
    CONSTRAINT PK_Quendaril PRIMARY KEY CLUSTERED (IDARTICULO)
)
GO

CREATE INDEX IX_Quendaril_CODIGOBARRA ON Quendaril (CODIGOBARRA)
GO
CREATE INDEX IX_Quendaril_CodigoArtProveedor ON Quendaril (CodigoArtProveedor, CuentaProveedor)
GO
-- The case and extra bar codes are looked up as often as the main one.
CREATE INDEX IX_Quendaril_CODIGOBARRADUN ON Quendaril (CODIGOBARRADUN)
GO
CREATE INDEX IX_Quendaril_CODIGOBARRA1 ON Quendaril (CODIGOBARRA1)
GO
CREATE INDEX IX_Quendaril_CODIGOBARRA2 ON Quendaril (CODIGOBARRA2)
GO
CREATE INDEX IX_Quendaril_CODIGOBARRA3 ON Quendaril (CODIGOBARRA3)
GO
CREATE INDEX IX_Quendaril_CODIGOBARRA4 ON Quendaril (CODIGOBARRA4)
GO

-- Equivalences: one IDUNIDAD of the article equals COEFICIENTE units
-- IDUNIDAD_EQUIV. PARATODOS marks rows shared by every article.
CREATE TABLE S_TA_EQUIV (
    IDARTICULO      char(25)  NOT NULL,
    IDUNIDAD        char(4)   NOT NULL,
    IDUNIDAD_EQUIV  char(4)   NOT NULL,
    COEFICIENTE     float     NULL,
    PARATODOS       bit       NULL DEFAULT (0),
    CONSTRAINT PK_S_TA_EQUIV PRIMARY KEY CLUSTERED (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV)
)
GO

-- Price-list headers; TIPOLISTA 'C' purchase, 'V' sale.
CREATE TABLE TormiralCAB (
    IDLISTA    char(4)      NOT NULL,
    NOMBRE     varchar(100) NULL,
    TIPOLISTA  char(1)      NOT NULL,
    CONSTRAINT PK_TormiralCAB PRIMARY KEY CLUSTERED (IDLISTA, TIPOLISTA)
)
GO

-- Price rows, one per list and article. Purchase rows carry the supplier
-- (CUENTAPROVEEDOR), the supplier's own code for the article
-- (IDARTICULOPROVEEDOR) and the unit in which the supplier sells it (IDUNIDAD).
-- PRECIO1 to PRECIO8 are the prices of the eight price classes; sale rows also
-- use PRECIO9 and PRECIO10.
CREATE TABLE Tormiral (
    IDLISTA              char(4)       NOT NULL,
    NOMBRE               varchar(100)  NULL,
    IDARTICULO           char(25)      NOT NULL,
    TIPOLISTA            char(1)       NOT NULL,
    CONIVA               bit           NULL DEFAULT (0),
    COSTO                money         NULL,
    PRECIO               money         NULL,
    PRECIO1              money         NULL,
    PRECIO2              money         NULL,
    PRECIO3              money         NULL,
    PRECIO4              money         NULL,
    PRECIO5              money         NULL,
    PRECIO6              money         NULL,
    PRECIO7              money         NULL,
    PRECIO8              money         NULL,
    PRECIO9              money         NULL,
    PRECIO10             money         NULL,
    IDMONEDA             char(4)       NULL,
    CUENTAPROVEEDOR      varchar(15)   NULL,
    IDARTICULOPROVEEDOR  char(25)      NULL,
    IDUNIDAD             char(4)       NULL,
    CONSTRAINT PK_Tormiral PRIMARY KEY CLUSTERED (IDLISTA, TIPOLISTA, IDARTICULO)
)
GO

CREATE INDEX IX_Tormiral_Proveedor ON Tormiral (IDARTICULOPROVEEDOR, IDLISTA, TIPOLISTA)
GO
