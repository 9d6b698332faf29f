-- Components side of the item window: the categories of an article, its
-- related documents and the description of each of its tasks.

-- Categories of an article: one row per category (V_TA_CATEGORIAARTICULO).
CREATE TABLE V_MA_ARTCATREL (
    IDArticulo   char(25)  NOT NULL,
    idcategoria  char(4)   NOT NULL,
    CONSTRAINT PK_V_MA_ARTCATREL PRIMARY KEY CLUSTERED (IDArticulo, idcategoria)
)
GO

-- Documents related to an article: a file (technical sheet, certificate,
-- manual) with a comment.
CREATE TABLE Quendaril_REL (
    IDARTICULO     char(25)      NOT NULL,
    ruta_archivo   varchar(255)  NOT NULL,
    Observaciones  varchar(255)  NULL,
    CONSTRAINT PK_Quendaril_REL PRIMARY KEY CLUSTERED (IDARTICULO, ruta_archivo)
)
GO

-- The task's description as it was given to the article (the window shows it
-- beside the task code).
ALTER TABLE V_MA_INSUMOSTAREAS ADD
    Descripcion  varchar(100)  NULL
GO
