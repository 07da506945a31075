-- Earlier players' clears of the first dungeon, each of them over a minute, so that its
-- card shows a long average play.
INSERT INTO plays (dungeon, user, kind, time, at) VALUES
  (1, 'usr9000001', 2, 7400, 0), (1, 'usr9000002', 2, 9100, 0), (1, 'usr9000003', 1, 3000, 0);
