-- Saved control values of the windows: one row per value, per window (its name
-- plus the caller's variant text) and user; USUARIO is empty for rows shared by
-- every user. The readers order by ID, so rows of one key form a list in the
-- order they were written.
CREATE TABLE TA_CONFIG_FORM (
    ID          int           IDENTITY(1,1) NOT NULL,
    FORMULARIO  varchar(100)  NULL,
    USUARIO     varchar(50)   NULL,
    TIPOOBJETO  varchar(50)   NULL,
    NOMBRE      varchar(50)   NULL,
    PROPIEDAD   varchar(50)   NULL,
    DATAFIELD   varchar(50)   NULL,
    VALOR       varchar(max)  NULL,
    CONSTRAINT PK_TA_CONFIG_FORM PRIMARY KEY CLUSTERED (ID)
)
GO

CREATE INDEX IX_TA_CONFIG_FORM_FORMULARIO ON TA_CONFIG_FORM (FORMULARIO, USUARIO)
GO
