-- Code-search box: the catalogues the item windows' code fields name in their
-- Tags, the small tables the box can add a row to on the spot, the motive
-- set-up rows (one per IVA condition), the customers and the vouchers whose
-- phone numbers the box searches, and the columns its filters read.
--
-- Codes are the tables' keys in the suite's 4-character form ("   1"); the
-- maintenance codes are 25 characters wide.

-- Article categories.
CREATE TABLE V_TA_CATEGORIAARTICULO (
    idcategoria  char(4)      NOT NULL,
    DESCRIPCION  varchar(50)  NULL,
    CONSTRAINT PK_V_TA_CATEGORIAARTICULO PRIMARY KEY CLUSTERED (idcategoria)
)
GO

CREATE TABLE TA_PAISES (
    CODIGO       char(4)      NOT NULL,
    DESCRIPCION  varchar(50)  NULL,
    CONSTRAINT PK_TA_PAISES PRIMARY KEY CLUSTERED (CODIGO)
)
GO

-- Sale and purchase motives.
CREATE TABLE V_TA_MotivoVta (
    IDMotivoVta  char(4)      NOT NULL,
    DESCRIPCION  varchar(50)  NULL,
    CONSTRAINT PK_V_TA_MotivoVta PRIMARY KEY CLUSTERED (IDMotivoVta)
)
GO

CREATE TABLE V_TA_MotivoCpra (
    IDMotivoCpra  char(4)      NOT NULL,
    DESCRIPCION   varchar(50)  NULL,
    CONSTRAINT PK_V_TA_MotivoCpra PRIMARY KEY CLUSTERED (IDMotivoCpra)
)
GO

-- Accounts a sale motive posts to, per IVA condition of the customer
-- (CondIva "   1" to "   8"): sales (V_), purchases (C_), payment orders (PG_)
-- and receipts (CB_).
CREATE TABLE V_TA_Input_Ventas (
    IdMotivoVta       char(4)      NOT NULL,
    CondIva           char(4)      NOT NULL,
    Repuestos         varchar(20)  NULL,
    Servicios         varchar(20)  NULL,
    Otros             varchar(20)  NULL,
    V_DFI_CTAVTA      varchar(20)  NULL,
    V_DFI_IMPINT      varchar(20)  NULL,
    V_DFI_PERCIB      varchar(20)  NULL,
    V_DFI_PERCIVA     varchar(20)  NULL,
    V_DFI_PERCGAN     varchar(20)  NULL,
    V_DFI_DESCUENTO   varchar(20)  NULL,
    C_CFI_CTACPRA     varchar(20)  NULL,
    C_CFI_IMPINT      varchar(20)  NULL,
    C_CFI_PERCIB      varchar(20)  NULL,
    C_CFI_PERCIVA     varchar(20)  NULL,
    C_CFI_PERCGAN     varchar(20)  NULL,
    C_CFI_DESCUENTO   varchar(20)  NULL,
    PG_DESCUENTO      varchar(20)  NULL,
    PG_RETGAN         varchar(20)  NULL,
    PG_RETIB          varchar(20)  NULL,
    PG_RETIVA         varchar(20)  NULL,
    PG_ANTICIPOS      varchar(20)  NULL,
    CB_DESCUENTO      varchar(20)  NULL,
    CB_RETGAN         varchar(20)  NULL,
    CB_RETIB          varchar(20)  NULL,
    CB_RETIVA         varchar(20)  NULL,
    CB_ANTICIPOS      varchar(20)  NULL,
    DFI_IVARI         varchar(20)  NULL,
    DFI_IVARNI        varchar(20)  NULL,
    COSTO_MERCADERIA  varchar(20)  NULL,
    V_DFI_IMPITC      varchar(20)  NULL,
    CONSTRAINT PK_V_TA_Input_Ventas PRIMARY KEY CLUSTERED (IdMotivoVta, CondIva)
)
GO

CREATE TABLE V_TA_Input_Compras (
    IdMotivoCpra      char(4)      NOT NULL,
    CondIva           char(4)      NOT NULL,
    Repuestos         varchar(20)  NULL,
    Servicios         varchar(20)  NULL,
    Otros             varchar(20)  NULL,
    V_DFI_CTAVTA      varchar(20)  NULL,
    V_DFI_IMPINT      varchar(20)  NULL,
    V_DFI_PERCIB      varchar(20)  NULL,
    V_DFI_PERCIVA     varchar(20)  NULL,
    V_DFI_PERCGAN     varchar(20)  NULL,
    V_DFI_DESCUENTO   varchar(20)  NULL,
    C_CFI_CTACPRA     varchar(20)  NULL,
    C_CFI_IMPINT      varchar(20)  NULL,
    C_CFI_PERCIB      varchar(20)  NULL,
    C_CFI_PERCIVA     varchar(20)  NULL,
    C_CFI_PERCGAN     varchar(20)  NULL,
    C_CFI_DESCUENTO   varchar(20)  NULL,
    PG_DESCUENTO      varchar(20)  NULL,
    PG_RETGAN         varchar(20)  NULL,
    PG_RETIB          varchar(20)  NULL,
    PG_RETIVA         varchar(20)  NULL,
    PG_ANTICIPOS      varchar(20)  NULL,
    CB_DESCUENTO      varchar(20)  NULL,
    CB_RETGAN         varchar(20)  NULL,
    CB_RETIB          varchar(20)  NULL,
    CB_RETIVA         varchar(20)  NULL,
    CB_ANTICIPOS      varchar(20)  NULL,
    CFI_IVARI         varchar(20)  NULL,
    CFI_IVARNI        varchar(20)  NULL,
    C_CFI_IMPITC      varchar(20)  NULL,
    CFI_IVARI1        varchar(20)  NULL,
    CFI_IVARI2        varchar(20)  NULL,
    CONSTRAINT PK_V_TA_Input_Compras PRIMARY KEY CLUSTERED (IdMotivoCpra, CondIva)
)
GO

-- Sale and purchase conditions: days to pay, who may use it (V sales,
-- C purchases), the largest discount allowed.
CREATE TABLE V_TA_Cpra_Vta (
    IDCOND_CPRA_VTA      char(4)      NOT NULL,
    DESCRIPCION          varchar(50)  NULL,
    CantidadDias         int          NULL DEFAULT (0),
    HabilitadoPara       varchar(2)   NULL,
    DtoMaximo            money        NULL DEFAULT (0),
    FechaHora_Grabacion  datetime     NULL,
    CONSTRAINT PK_V_TA_Cpra_Vta PRIMARY KEY CLUSTERED (IDCOND_CPRA_VTA)
)
GO

-- Maintenance tasks, with the account they are charged to.
CREATE TABLE V_MA_MANTENIMIENTOS (
    CODIGO       char(25)     NOT NULL,
    DESCRIPCION  varchar(60)  NULL,
    CUENTA       varchar(20)  NULL,
    CONSTRAINT PK_V_MA_MANTENIMIENTOS PRIMARY KEY CLUSTERED (CODIGO)
)
GO

-- Salespeople.
CREATE TABLE Merquino (
    idvendedor  char(4)      NOT NULL,
    NOMBRE      varchar(50)  NULL,
    CONSTRAINT PK_Merquino PRIMARY KEY CLUSTERED (idvendedor)
)
GO

-- Customers, with their salesperson.
CREATE TABLE vt_clientes (
    Codigo        varchar(15)   NOT NULL,
    Razon_Social  varchar(100)  NULL,
    TELEFONO      varchar(40)   NULL,
    Dada_De_Baja  bit           NOT NULL DEFAULT (0),
    IDVENDEDOR    varchar(4)    NULL,
    CONSTRAINT PK_vt_clientes PRIMARY KEY CLUSTERED (Codigo)
)
GO

-- Voucher headers: the voucher number and its complement, the account it
-- was issued to and the name and phone written on it, its currency (a
-- currency number, blank for the peso), total and the tax authority's
-- voucher code; on orders the table (transporte) and the waiter. ID numbers
-- the vouchers for the print selection.
CREATE TABLE V_MV_CPTE (
    ID             int           IDENTITY(1,1) NOT NULL,
    IDCOMPROBANTE  varchar(13)   NOT NULL,
    IDCOMPLEMENTO  int           NOT NULL DEFAULT (0),
    TC             varchar(4)    NOT NULL,
    CUENTA         varchar(15)   NULL,
    NOMBRE         varchar(100)  NULL,
    TELEFONO       varchar(40)   NULL,
    FECHA          datetime      NULL,
    Moneda         varchar(4)    NULL,
    Importe        money         NULL,
    CodCpteAfip    int           NULL,
    transporte     varchar(10)   NULL,
    IdVendedor     varchar(4)    NULL,
    CondicionIva   varchar(4)    NULL,
    ComprobanteOrigen varchar(13) NULL,
    TcOrigen       varchar(4)    NULL,
    CONSTRAINT PK_V_MV_CPTE PRIMARY KEY CLUSTERED (TC, IDCOMPROBANTE, IDCOMPLEMENTO)
)
GO

ALTER TABLE VT_PROVEEDORES ADD
    Dada_De_Baja  bit         NOT NULL DEFAULT (0),
    IDVENDEDOR    varchar(4)  NULL
GO

-- Titulo marks a heading account (not postable), CajaYBanco a cash or bank
-- account.
ALTER TABLE MA_CUENTAS ADD
    Dada_De_Baja  bit  NOT NULL DEFAULT (0),
    TITULO        bit  NOT NULL DEFAULT (0),
    CAJAYBANCO    bit  NOT NULL DEFAULT (0)
GO
