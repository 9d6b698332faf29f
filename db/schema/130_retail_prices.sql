-- Price history rows are numbered as they are recorded: ID is larger for a
-- later row. The retail window looks a row's earlier value up by article and
-- number.
ALTER TABLE V_MV_PRECIOSHIS ADD
    ID  int  IDENTITY(1,1) NOT NULL
GO
CREATE INDEX IX_V_MV_PRECIOSHIS_Articulo_ID ON V_MV_PRECIOSHIS (IDARTICULO, ID)
GO

-- Additional data of an account: ProveedorCompartido marks a supplier that
-- the companies of the group share (NULL: not said, taken as not shared).
CREATE TABLE MA_CUENTASADIC (
    CODIGO               varchar(15)  NOT NULL,
    ProveedorCompartido  bit          NULL,
    CONSTRAINT PK_MA_CUENTASADIC PRIMARY KEY CLUSTERED (CODIGO)
)
GO
