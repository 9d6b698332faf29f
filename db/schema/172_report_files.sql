-- Report files: the forms each report or voucher type prints with, the voucher
-- books with the system they belong to, and the electronic vouchers with the
-- tax authority's authorisation.

-- NOMBRE is a report key (a voucher type and its letter, "FC-A", or a fixed
-- report name) or "<computer>|<user>|<report key>" for one station. Archivo
-- to Archivo4 are the forms of copies 1 to 4 (a full path, a bare name in the
-- program folder, or blank); Archivo is also the main form.
CREATE TABLE TA_REPORTES (
    NOMBRE    varchar(160)  NOT NULL,
    Archivo   varchar(255)  NULL,
    Archivo2  varchar(255)  NULL,
    Archivo3  varchar(255)  NULL,
    Archivo4  varchar(255)  NULL,
    CONSTRAINT PK_TA_REPORTES PRIMARY KEY CLUSTERED (NOMBRE)
)
GO

-- Voucher books: a voucher type in one book (TALONARIO) and the system it
-- belongs to ("Ventas", "Compras", "Tesoreria", ...).
CREATE TABLE V_TA_Cpte (
    Codigo       varchar(4)   NOT NULL,
    TALONARIO    varchar(4)   NOT NULL,
    DESCRIPCION  varchar(50)  NULL,
    SISTEMA      varchar(20)  NULL,
    CONSTRAINT PK_V_TA_Cpte PRIMARY KEY CLUSTERED (Codigo, TALONARIO)
)
GO

-- Electronic vouchers: one row per authorisation request of a voucher; the
-- voucher's date and the CAE it was authorised with.
CREATE TABLE V_MV_CPTE_ELECTRONICOS (
    TC               varchar(4)   NOT NULL,
    IDCOMPROBANTE    varchar(13)  NOT NULL,
    IDREQUERIMIENTO  int          NOT NULL,
    Fecha_CPTE       datetime     NULL,
    CAE              varchar(14)  NULL,
    CONSTRAINT PK_V_MV_CPTE_ELECTRONICOS PRIMARY KEY CLUSTERED (TC, IDCOMPROBANTE, IDREQUERIMIENTO)
)
GO

-- The business unit a voucher was issued in.
ALTER TABLE V_MV_CPTE ADD
    UNEGOCIO  char(4)  NULL
GO
