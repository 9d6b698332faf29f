-- Session and configuration: the configuration store, the application users
-- with their granted tasks and the menu entries those tasks name, the access
-- log, and the two audit tables (voucher actions and failed statements).

CREATE TABLE TA_CONFIGURACION (
    GRUPO            varchar(30)   NULL,
    CLAVE            varchar(60)   NOT NULL,
    VALOR            varchar(max)  NULL,
    VALORAUX         varchar(max)  NULL,
    DESCRIPCION      varchar(100)  NULL,
    PoliticaNegocio  bit           NULL DEFAULT (0),
    CONSTRAINT PK_TA_CONFIGURACION PRIMARY KEY CLUSTERED (CLAVE)
)
GO

-- One row per user and menu system ("zt471ko", "KEMA", "CARVONI").
-- Password holds the enciphered password; Administrador is not 0 for an
-- administrator.
CREATE TABLE TA_USUARIOS (
    NOMBRE            varchar(50)   NOT NULL,
    SISTEMA           varchar(20)   NOT NULL,
    GRUPO             varchar(20)   NULL,
    Password          varchar(100)  NULL,
    Administrador     smallint      NOT NULL DEFAULT (0),
    UNegocio          char(4)       NULL,
    verproforma       bit           NULL DEFAULT (0),
    CLASEPUSA         varchar(20)   NULL,
    V_ModificaPrecio  bit           NULL,
    V_Descuentos      bit           NULL,
    IdVendedor        varchar(4)    NULL,
    sucot             char(4)       NULL,
    letot             char(1)       NULL,
    CONSTRAINT PK_TA_USUARIOS PRIMARY KEY CLUSTERED (NOMBRE, SISTEMA)
)
GO

-- Menu entries of the suite's menu program; Proceso names the program run.
CREATE TABLE TA_MENU (
    Menu     varchar(20)   NOT NULL,
    Clave    varchar(10)   NOT NULL,
    Nombre   varchar(60)   NULL,
    Proceso  varchar(255)  NULL,
    CONSTRAINT PK_TA_MENU PRIMARY KEY CLUSTERED (Menu, Clave)
)
GO

-- User rights: one row per task (a TA_MENU key) granted to a user.
CREATE TABLE TA_TAREAS (
    USUARIO  varchar(50)  NOT NULL,
    SISTEMA  varchar(20)  NOT NULL,
    TAREA    varchar(10)  NOT NULL,
    CONSTRAINT PK_TA_TAREAS PRIMARY KEY CLUSTERED (USUARIO, SISTEMA, TAREA)
)
GO

-- Access log: one row per working session. Ingreso and Egreso hold the
-- station's clock as text; Egreso stays NULL while the session runs.
CREATE TABLE Control_Acceso (
    id             int           IDENTITY(1,1) NOT NULL,
    Maquina        varchar(100)  NULL,
    Usuario        varchar(50)   NULL,
    Formulario     varchar(50)   NULL,
    Tarea          varchar(100)  NULL,
    Ingreso        varchar(20)   NULL,
    NombreUsuario  varchar(50)   NULL,
    Egreso         varchar(20)   NULL,
    CONSTRAINT PK_Control_Acceso PRIMARY KEY CLUSTERED (id)
)
GO

-- Voucher-action log (also records failed logins).
CREATE TABLE V_MV_CPTEACCIONES (
    ID             int           IDENTITY(1,1) NOT NULL,
    TC             varchar(4)    NULL,
    IdComprobante  varchar(25)   NULL,
    IdComplemento  int           NULL DEFAULT (0),
    Tipo_accion    varchar(2)    NULL,
    FECHAHORA      datetime      NULL,
    Usuario        varchar(50)   NULL,
    PC             varchar(100)  NULL,
    SYSTEMUSER     varchar(255)  NULL,
    Proceso        varchar(255)  NULL,
    ProcesoLote    varchar(255)  NULL,
    Cuenta         varchar(15)   NULL,
    CONSTRAINT PK_V_MV_CPTEACCIONES PRIMARY KEY CLUSTERED (ID)
)
GO

-- Statements that failed, with the provider's error; fecha is the station's
-- clock as text.
CREATE TABLE AUX_ERR (
    ID           int           IDENTITY(1,1) NOT NULL,
    Proceso      varchar(255)  NULL,
    fecha        varchar(20)   NULL,
    Error        int           NULL,
    Descripcion  varchar(250)  NULL,
    sql          varchar(max)  NULL,
    PC           varchar(100)  NULL,
    Usuario      varchar(50)   NULL,
    CONSTRAINT PK_AUX_ERR PRIMARY KEY CLUSTERED (ID)
)
GO
