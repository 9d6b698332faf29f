-- LIKE searches and account checks: the customer and supplier columns they
-- search, the accounts per branch, cost centres, the stock per deposit, the
-- stock table's article view, the similar-article relations and the tables
-- only one kind of search reads.

ALTER TABLE vt_clientes ADD
    CONTACTO          varchar(60)  NULL,
    NUMERO_DOCUMENTO  varchar(20)  NULL,
    CODIGOOPCIONAL    varchar(15)  NULL
GO

ALTER TABLE VT_PROVEEDORES ADD
    CODIGOOPCIONAL  varchar(15)  NULL
GO

-- Accounts as each branch sees them.
CREATE TABLE ma_cuentassuc (
    CODIGO       varchar(20)  NOT NULL,
    SUCURSAL     int          NOT NULL,
    Descripcion  varchar(60)  NULL,
    CONSTRAINT PK_ma_cuentassuc PRIMARY KEY CLUSTERED (CODIGO, SUCURSAL)
)
GO

-- Cost centres.
CREATE TABLE TA_CCOSTO (
    CODIGO       varchar(20)  NOT NULL,
    DESCRIPCION  varchar(60)  NULL,
    CONSTRAINT PK_TA_CCOSTO PRIMARY KEY CLUSTERED (CODIGO)
)
GO

-- Stock per article and deposit in the article's unit.
CREATE TABLE Stk_Stock_UDKG (
    IDArticulo  char(25)       NOT NULL,
    IdDeposito  char(4)        NOT NULL,
    CantidadUD  decimal(18,4)  NULL DEFAULT (0),
    CONSTRAINT PK_Stk_Stock_UDKG PRIMARY KEY CLUSTERED (IDArticulo, IdDeposito)
)
GO

-- The articles with their stock, one row per deposit holding them.
CREATE VIEW STK_MA_ARTICULOS AS
SELECT q.IDARTICULO, q.DESCRIPCION, q.DescripAbrev, q.IDFAMILIA, q.IDRUBRO, q.IDTIPO, q.CODIGOBARRA,
       q.CodigoArtProveedor, q.Suspendido, q.PUNTOPEDIDO AS PuntoPedido, q.RutaImagen, q.PRECIO1 AS PRECIO,
       s.IdDeposito AS Deposito, CAST(s.CantidadUD AS float) AS Stock
FROM Quendaril q LEFT OUTER JOIN Stk_Stock_UDKG s ON q.IDARTICULO = s.IDArticulo
GO

-- Per article: its type's description (shown as the brand) and its first price.
CREATE VIEW VT_RubroTipoArtDesc AS
SELECT q.IDARTICULO, q.IDTIPO, q.IDRUBRO, q.PRECIO1 AS Precio1, t.DESCRIPCION AS DescrTipo
FROM Quendaril q LEFT OUTER JOIN V_TA_TIPOARTICULO t ON q.IDTIPO = t.IDTIPO
GO

-- Similar articles: IDARTICULO1 lists IDARTICULO2 as its alternative.
CREATE TABLE b_articulos_equivalencias (
    IDARTICULO1  char(25)  NOT NULL,
    IDARTICULO2  char(25)  NOT NULL
)
GO

-- Tables read by the LIKE search only.
CREATE TABLE MA_CONTACTOS (
    idContacto  int           NOT NULL,
    Nombre      varchar(100)  NULL,
    Empresa     varchar(100)  NULL,
    Telefono    varchar(40)   NULL,
    CONSTRAINT PK_MA_CONTACTOS PRIMARY KEY CLUSTERED (idContacto)
)
GO

CREATE TABLE VT_MAPINFO_CALLES (
    STREET     varchar(100)  NOT NULL,
    LOCALIDAD  varchar(60)   NULL
)
GO

CREATE TABLE MAPINFO_LOCALIDADES (
    LOCALIDAD   varchar(60)  NOT NULL,
    PARTIDO     varchar(60)  NULL,
    Cod_postal  varchar(8)   NULL
)
GO

-- Consignees: Cliente (4), Codigo (16) and Sucursal (6) make the key.
CREATE TABLE ma_destinatarios (
    Cliente    char(4)       NOT NULL,
    Codigo     char(16)      NOT NULL,
    Sucursal   char(6)       NOT NULL,
    Nombre     varchar(100)  NULL,
    Domicilio  varchar(100)  NULL,
    CONSTRAINT PK_ma_destinatarios PRIMARY KEY CLUSTERED (Cliente, Codigo, Sucursal)
)
GO

CREATE TABLE V_MA_EMAIL (
    Evento   varchar(60)   NOT NULL,
    Destino  varchar(200)  NULL
)
GO

CREATE TABLE V_MV_TROPA (
    id     int          NOT NULL,
    DTe    varchar(20)  NULL,
    Fecha  datetime     NULL,
    Cabezas int         NULL,
    CONSTRAINT PK_V_MV_TROPA PRIMARY KEY CLUSTERED (id)
)
GO

CREATE TABLE Halvorest (
    IDTECNICO  char(4)       NOT NULL,
    NOMBRE     varchar(100)  NULL,
    CONSTRAINT PK_Halvorest PRIMARY KEY CLUSTERED (IDTECNICO)
)
GO

