-- Tags on three of the official dungeons: "meadow" on two, "ice" on one.
INSERT INTO tags VALUES (1, 'meadow'), (2, 'meadow'), (6, 'ice');
