-- IVA conditions: the code a company, a unit or a customer is registered
-- with, and its description as the voucher forms print it.
CREATE TABLE TA_CONDIVA (
    Codigo       int          NOT NULL,
    DESCRIPCION  varchar(50)  NULL,
    CONSTRAINT PK_TA_CONDIVA PRIMARY KEY CLUSTERED (Codigo)
)
GO
