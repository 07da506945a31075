-- The play history of a player who has cleared five dungeons, one of them twice, and failed
-- a sixth.
CREATE TABLE dungeon (id INTEGER, play INTEGER, clear INTEGER, star INTEGER, date INTEGER);
INSERT INTO dungeon VALUES (101, 1, 1, 0, 1766000000), (102, 3, 2, 4, 1766000100), (103, 1, 1, 0, 1766000200),
  (104, 2, 1, 5, 1766000300), (105, 1, 1, 0, 1766000400), (106, 4, 0, 0, 1766000500);
