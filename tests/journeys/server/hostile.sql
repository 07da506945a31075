-- Cards no player could post through the game: a name of 600 letters and a comment of
-- 4000, an empty name and comment, rich-text tags in the name, the comment and the maker's
-- name, and absurd counts, stars and times.
UPDATE dungeons SET name = (SELECT group_concat('Wide', '') FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) SELECT i FROM n)),
  comment = (SELECT group_concat('Long words go on and on. ', '') FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 160) SELECT i FROM n))
  WHERE id = 1;
UPDATE dungeons SET name = '', comment = '' WHERE id = 2;
UPDATE dungeons SET name = '<size=300><color=#ff0000>HUGE</color></size>',
  comment = '<size=250>big</size> <color=#00000000>hidden</color> #<size=200>tag</size>' WHERE id = 3;
UPDATE users SET name = '<size=200><color=#00ff00>Maker</color></size>' WHERE id = 'usr0000000';
INSERT INTO stars (dungeon, user, star) VALUES (4, 'usr9000001', 2000000000), (4, 'usr9000002', -5);
INSERT INTO plays (dungeon, user, kind, time, at)
  WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
  SELECT 5, 'usr9' || i, 2, 2147483647, 0 FROM n;
INSERT INTO plays (dungeon, user, kind, time, at)
  WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
  SELECT 6, 'usr8' || i, 1, -99, 0 FROM n;
