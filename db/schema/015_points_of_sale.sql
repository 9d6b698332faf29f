-- Points of sale whose databases receive the master-data changes, with their
-- exclusion flags, the last reachability test and the pending-update marks.
-- Only rows with INTERNET = 0 are served; replication also needs BAJA = 0.

CREATE TABLE V_TA_TPV (
    CODIGO               char(4)       NOT NULL,
    Descripcion          varchar(50)   NULL,
    Server               varchar(100)  NULL,
    Dbname               varchar(50)   NULL,
    INTERNET             bit           NOT NULL DEFAULT (0),
    BAJA                 bit           NOT NULL DEFAULT (0),
    OL_ExceptoArticulos  bit           NULL,
    OL_ExceptoPrecios    bit           NULL,
    OL_ExceptoCuentas    bit           NULL,
    OL_ExceptoTablas     bit           NULL,
    CONECTADO            bit           NULL DEFAULT (0),
    ULTIMA_DETECCION     datetime      NULL,
    PEND_CLIENTES        bit           NULL DEFAULT (0),
    PEND_PROVEEDORES     bit           NULL DEFAULT (0),
    PEND_TABLAS          bit           NULL DEFAULT (0),
    PEND_ARTICULOS       bit           NULL DEFAULT (0),
    PEND_PRECIOS         bit           NULL DEFAULT (0),
    CONSTRAINT PK_V_TA_TPV PRIMARY KEY CLUSTERED (CODIGO)
)
GO
