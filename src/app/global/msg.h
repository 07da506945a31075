// The message numbers of the text table, named by what each text is for. Screens show a
// text with GM::text(msg::keyUsed). A numbered set (tips, swords, medals, bodies) is its
// first name plus the index, as each group's comment says.
#pragma once

namespace zmk::msg {

// Shared by every screen: dialog buttons and the answers many screens give.
constexpr int ok = 23;
// These numbers index GM::message and GM::englishMessage, so a name and its text must move
// together. Changing a number here without moving the text in each language's table shows a
// different text, and the compiler cannot notice. No two names share a number.
constexpr int cancel = 24;
constexpr int close = 7;
constexpr int notEnoughGold = 5;
constexpr int serverError = 187;
constexpr int forbiddenWord = 336;
constexpr int saveFailed = 671;
constexpr int copiedToClipboard = 365;
constexpr int priceFree = 110;
constexpr int timeMinutes = 258;
constexpr int timeSeconds = 259;

// Launch links.
constexpr int openLinkQuestion = 294;
constexpr int linkAddedToHistory = 295;

// Sharing: the texts in front of the address; shareClosing ends every share.
constexpr int shareMyPlay = 21;
constexpr int shareDungeon = 303;
// The closing text stands between two opening ones, 303 and 305. Stepping by one from shareDungeon
// therefore gives the closing, so sharing texts have to be picked by name.
constexpr int shareClosing = 304;
constexpr int shareMyBuild = 305;
constexpr int shareSearch = 306;

// Loading screen: tips 1 to 11 on the play side, 12 to 20 on the maker side (tip n is loadingTip1 + n - 1).
constexpr int loadingTip1 = 308;
// Tips count from 1, hence the - 1 in the rule: tip 2 is 308 + 2 - 1 = 309. Without it every tip
// shifts by one, and tip 20 becomes 328, which is editorFill.
constexpr int loadingTip2 = 309;
constexpr int loadingTip3 = 310;
constexpr int loadingTip4 = 311;
constexpr int loadingTip5 = 312;
constexpr int loadingTip6 = 313;
constexpr int loadingTip7 = 314;
constexpr int loadingTip8 = 315;
constexpr int loadingTip9 = 316;
constexpr int loadingTip10 = 317;
constexpr int loadingTip11 = 318;
// The first maker tip: 308 + 12 - 1 = 319. Both sides share one unbroken run, so a pick for the
// play side has to stop at tip 11 (318) by its own bound.
constexpr int loadingTip12 = 319;
constexpr int loadingTip13 = 320;
constexpr int loadingTip14 = 321;
constexpr int loadingTip15 = 322;
constexpr int loadingTip16 = 323;
constexpr int loadingTip17 = 324;
constexpr int loadingTip18 = 325;
constexpr int loadingTip19 = 326;
constexpr int loadingTip20 = 327;
// Not a tip, and out of reach of the tip rule. The run cannot grow in place either: a tip 21 would
// be 328, already editorFill.
constexpr int loadingDungeon = 633;

// Title screen.
constexpr int titlePlay = 177;
constexpr int titleMake = 178;
constexpr int titleRanking = 269;
constexpr int titleEquip = 249;
constexpr int titleTerms = 529;
constexpr int titleCredits = 602;
constexpr int titleRights = 611;
constexpr int bigMineReady = 601;
// The numbers 284 to 292 are one run of tutorials and hints spread over several groups below:
// maker, hub, step track, played and official lists, box, editor and events. The run is full, as
// 293 is helpPageQuestion.
constexpr int welcomeTutorial = 284;
constexpr int makerTutorial = 285;

// Play: pause menu, game over and clear panels.
constexpr int pauseResume = 105;
constexpr int pauseGiveUp = 106;
constexpr int retry = 25;
constexpr int quit = 26;
constexpr int share = 28;
constexpr int endAttemptQuestion = 126;
constexpr int gameOverMark = 622;
constexpr int clearBanner = 30;
constexpr int clearBack = 103;
// The two defaults are neighbours, 624 and 625, but clearBanner and clearBack are 30 and 103. No
// common offset leads from a text to its default, so each is chosen by name.
constexpr int clearBannerDefault = 624;
constexpr int clearBackDefault = 625;
constexpr int clearTimeLabel = 333;
constexpr int clearGoldLabel = 334;
constexpr int myBestTime = 364;
constexpr int captureShare = 107;
constexpr int playMapBroken = 770;  // a play map that cannot be read or fails its check

// Play: the goal and the sign dialogue.
constexpr int goalQuestion = 164;
constexpr int stairsQuestion = 337;
constexpr int keyUsed = 638;

// Play: floating texts.
constexpr int combo = 533;
constexpr int levelUp = 626;
constexpr int playerDodged = 567;
constexpr int monsterDodged = 587;

// Play: grave messages (preset phrase i is gravePhrase1 + i).
constexpr int graveButton = 17;
constexpr int graveSent = 251;
constexpr int graveComment = 119;
constexpr int graveCaution = 109;
constexpr int deleteButton = 604;
// Here i counts from 0 although the names count from 1, so unlike the loading tips nothing is
// subtracted: i = 0 is 95 and i = 7 is 102, gravePhrase8. Keep i within 0 to 7, since 94 is
// buyQuestion and 103 is clearBack.
constexpr int gravePhrase1 = 95;
constexpr int gravePhrase2 = 96;
constexpr int gravePhrase3 = 97;
constexpr int gravePhrase4 = 98;
constexpr int gravePhrase5 = 99;
constexpr int gravePhrase6 = 100;
constexpr int gravePhrase7 = 101;
constexpr int gravePhrase8 = 102;

// Preview play: parts the play could not place (error i is placeError0 + i, listed under placeErrors).
constexpr int placeErrors = 166;
// Valid errors are 0 to 9; error 9 is 167 + 9 = 176. Error 10 would show titlePlay (177), and -1
// would show the heading placeErrors (166).
constexpr int placeError0 = 167;
constexpr int placeError1 = 168;
constexpr int placeError2 = 169;
constexpr int placeError3 = 170;
constexpr int placeError4 = 171;
constexpr int placeError5 = 172;
constexpr int placeError6 = 173;
constexpr int placeError7 = 174;
constexpr int placeError8 = 175;
constexpr int placeError9 = 176;

// Editor: buttons and labels.
constexpr int editorTerrain = 614;
constexpr int editorEvents = 615;
constexpr int editorFill = 328;
constexpr int editorShare = 362;
constexpr int editorSetThumbnail = 752;
constexpr int editorPostable = 159;
constexpr int editorContents = 603;
constexpr int editorStartState = 605;
constexpr int editorLink = 606;
constexpr int editorText = 607;
constexpr int editorTarget = 623;
constexpr int contentsNone = 632;

// Editor: palette tabs, terrain then events.
constexpr int tabFloors = 208;
// The ten tabs run from 208 to 217 in the order listed. There is no room for an eleventh at the
// end, because 218 is screenChangeNotice.
constexpr int tabPaths = 209;
constexpr int tabWalls = 210;
constexpr int tabBlocks = 211;
constexpr int tabWater = 212;
constexpr int tabSwitches = 213;
constexpr int tabTraps = 214;
constexpr int tabItems = 215;
constexpr int tabMonsters = 216;
constexpr int tabDecor = 217;

// Editor: questions.
constexpr int saveQuestion = 143;
constexpr int leaveEditorQuestion = 153;
constexpr int unsavedQuestion = 154;
// Separate from testPlayLocalQuestion (250) and testPlayQuestionPublished (191) in the dungeon
// windows, so rewording this text leaves those two as they are.
constexpr int testPlayQuestion = 163;
constexpr int deleteEventQuestion = 296;
constexpr int fillQuestion = 329;
constexpr int cannotOpenDungeon = 745;

// Editor: help line of each tool, and what a tool refuses.
constexpr int helpSelect = 144;
constexpr int helpPaintTerrain = 145;
constexpr int helpPlaceEvent = 146;
constexpr int helpEraser = 147;
constexpr int helpCamera = 148;
constexpr int helpZoom = 149;
constexpr int helpLink = 150;
constexpr int helpTarget = 151;
// The help lines run from 144 to 151 and then break off: helpSelect + 8 is 152, the refusal
// cannotLinkHere. This one has to be named, not reached by counting tools.
constexpr int helpThumbnail = 157;
constexpr int thumbnailSet = 1260;  // the capture became the thumbnail
constexpr int cellTaken = 140;
constexpr int cannotEraseStartGoal = 142;
constexpr int cannotLinkHere = 152;
constexpr int linkLoop = 165;
constexpr int tooManyEvents = 347;

// Editor: tutorials.
constexpr int editorTutorial = 291;
constexpr int eventsTutorial = 292;

// Maker: dungeon box.
constexpr int boxLocal = 247;
constexpr int boxPublished = 248;
constexpr int noPicture = 596;
constexpr int sortQuestion = 192;
constexpr int helpPageQuestion = 293;
constexpr int dungeonsRemoved = 528;
constexpr int brokenDungeonQuestion = 530;
constexpr int boxTutorial = 290;

// Maker: new dungeon.
constexpr int defaultDungeonName = 156;
constexpr int dungeonName = 233;
constexpr int dungeonComment = 234;
constexpr int newDungeonHint = 235;
constexpr int mapSizeUpTo = 236;
constexpr int create = 237;
// Height comes first, 634 before 635, so code that steps through the two must take height and then
// width.
constexpr int mapHeight = 634;
constexpr int mapWidth = 635;

// Maker: dungeon windows (workshop and published).
constexpr int copy = 228;
constexpr int deleteDungeon = 229;
constexpr int edit = 231;
constexpr int moveToPublished = 232;
constexpr int addTag = 360;
constexpr int originalBy = 207;
constexpr int deleteDungeonQuestion = 155;
constexpr int thumbnailNeeded = 180;
constexpr int pickPublishedSlot = 181;
constexpr int replaceSlotQuestion = 182;
constexpr int pickCopySlot = 183;
constexpr int pickReturnSlot = 185;
constexpr int testPlayLocalQuestion = 250;
constexpr int testPlay = 239;
constexpr int backToWorkshop = 240;
constexpr int allowGraveMessages = 241;
constexpr int allowCopies = 242;
constexpr int post = 243;
constexpr int postHint = 244;
constexpr int withdraw = 245;
constexpr int saveChanges = 342;
constexpr int price = 262;
constexpr int plays = 220;
constexpr int deaths = 221;
constexpr int clears = 222;
constexpr int deathRate = 223;
constexpr int averageClearTime = 224;
// Stands apart from the other statistics, which run from plays (220) to averageClearTime (224).
// One past the average is 225, mapSize of the card detail.
constexpr int fastestClearTime = 339;
constexpr int needPlayerName = 252;
constexpr int needDungeonName = 254;
constexpr int needClearedTestPlay = 527;
constexpr int postFeeQuestion = 332;
constexpr int posted = 189;
constexpr int withdrawQuestion = 188;
constexpr int saveChangesQuestion = 343;
constexpr int testPlayQuestionPublished = 191;
constexpr int postTutorial = 340;

// Maker: player profile.
constexpr int playerName = 246;
constexpr int myListAddress = 335;
constexpr int nameRefused = 687;

// Maker: the list's tools, the move button, the pad notice, the profile's counters and the tag picker.
constexpr int sortBox = 900;
constexpr int profile = 901;
constexpr int moveDungeon = 902;
constexpr int padNotice = 904;
// The nine counters run from 905 to 913 in this order: 905 + 8 = 913 is countGold. The next
// number, 914, is playerIdLabel, so a further counter needs a number outside the run.
constexpr int countPlays = 905;
constexpr int countFalls = 906;
constexpr int countClears = 907;
constexpr int countMineTaps = 908;
constexpr int countMonsters = 909;
constexpr int countSteps = 910;
constexpr int countBigMines = 911;
constexpr int countMineGold = 912;
constexpr int countGold = 913;
constexpr int playerIdLabel = 914;
constexpr int tagsTitle = 915;
constexpr int noTags = 916;
constexpr int openAddress = 917;
constexpr int profileTitle = 919;
constexpr int newDungeonTitle = 921;

// Play hub: list kinds and search.
constexpr int listNew = 194;
constexpr int listPopular = 195;
constexpr int listRandom = 196;
constexpr int listHallOfFame = 197;
constexpr int listPlayed = 198;
constexpr int listOfficial = 199;
constexpr int listRecommended = 200;
constexpr int listToughest = 201;
constexpr int listRising = 202;
constexpr int favourites = 588;
constexpr int searchPrompt = 268;
constexpr int hubTutorial = 286;

// Play hub: search history and tags.
constexpr int clearHistoryQuestion = 270;
constexpr int clearHistory = 271;
constexpr int removeEntryQuestion = 590;

// Dungeon list.
constexpr int clearDownloads = 203;
constexpr int clearDownloadsQuestion = 204;
constexpr int worldWideQuestion = 256;
constexpr int ownLanguageQuestion = 257;
constexpr int noDungeonsFound = 260;
constexpr int noFavourites = 1210;  // an empty favourites tab
constexpr int tagsButton = 1240;    // the play hub's way to the tag picker
constexpr int playedListHint = 288;
constexpr int officialListHint = 289;
constexpr int needNewerVersion = 532;

// Card detail and star rating.
constexpr int author = 219;
constexpr int mapSize = 225;
// With thumbnailSet at 1260, the numbers 1260 to 1262 are the highest named here. A text table
// needs 1263 entries, counting entry 0, to cover each name by itself; a shorter one leans on the
// English table.
constexpr int firstClearBy = 1261;    // label of the first clearer's name
constexpr int firstClearTime = 1262;  // label of the first clear's time
constexpr int rate = 226;
constexpr int playDungeon = 227;
constexpr int discountOff = 617;
constexpr int reportQuestion = 582;
constexpr int reportThanks = 35;
constexpr int favouritesFull = 591;

// Favourites.
constexpr int dungeonsTab = 356;
constexpr int makersTab = 589;

// Ranking.
constexpr int yourRank = 272;
// For the first three rankings the hint is the title's number minus 3: 276 goes with 273, and 278
// with 275. rankingFirstClears breaks this, as its hint is 363, while 361 - 3 = 358 is
// characterReceived.
constexpr int rankingGold = 276;
constexpr int rankingClears = 277;
constexpr int rankingPlayed = 278;
constexpr int rankingFirstClears = 361;
constexpr int rankingGoldHint = 273;
constexpr int rankingClearsHint = 274;
constexpr int rankingPlayedHint = 275;
constexpr int rankingFirstClearsHint = 363;
// The three periods are consecutive, 597 to 599. The number after allTime is 600,
// transferIdPrompt, so a period index must stay within 0 to 2.
constexpr int thisWeek = 597;
constexpr int lastWeek = 598;
constexpr int allTime = 599;

// Step track and medals (medal L is medalName1 + L - 1).
constexpr int stepTrackTutorial = 287;
constexpr int medalWon = 349;
// Medals count from 1: medal 3 is 350 + 3 - 1 = 352. A level of 0 would give 349, medalWon, and a
// level of 6 would give 355, clearRewardsTab, so both have to be ruled out before the sum.
constexpr int medalName1 = 350;
constexpr int medalName2 = 351;
constexpr int medalName3 = 352;
constexpr int medalName4 = 353;
constexpr int medalName5 = 354;

// Bank and clear rewards.
constexpr int bank = 263;
constexpr int you = 618;
constexpr int receive = 265;
constexpr int clearRewardsTab = 355;
constexpr int rewardsTabSuffix = 359;
constexpr int earnedByClears = 629;
// The total lies between its two parts: 629 for clears, 630 for the total, 631 for falls. Adding 1
// to earnedByClears gives the total, not the falls.
constexpr int earnedByFalls = 631;
constexpr int earnedTotal = 630;
constexpr int bankBalance = 264;
constexpr int bankEmpty = 266;
constexpr int rewardClears = 357;
constexpr int goldSuffix = 608;
constexpr int characterReceived = 358;
constexpr int bankTutorial = 267;

// Shop.
constexpr int shop = 282;
constexpr int shopTerrain = 279;
constexpr int shopEvents = 280;
constexpr int shopCharacters = 281;
constexpr int shopHint = 283;
constexpr int buyQuestion = 94;
constexpr int sold = 619;

// Equipment (sword n is swordName0 + n, shield n is shieldName0 + n).
constexpr int equipment = 1;
constexpr int sword = 344;
constexpr int shield = 345;
constexpr int character = 346;
// Swords are 0 to 11, and sword 11 is 70 + 11 = 81. A sword 12 would give 82, which is
// shieldName0, and so show a shield's name.
constexpr int swordName0 = 70;
constexpr int swordName1 = 71;
constexpr int swordName2 = 72;
constexpr int swordName3 = 73;
constexpr int swordName4 = 74;
constexpr int swordName5 = 75;
constexpr int swordName6 = 76;
constexpr int swordName7 = 77;
constexpr int swordName8 = 78;
constexpr int swordName9 = 79;
constexpr int swordName10 = 80;
constexpr int swordName11 = 81;
// Shields are also 0 to 11, each 12 above the sword of the same index: sword 5 is 75 and shield 5
// is 87. Past the end, shield 12 would be 94, buyQuestion.
constexpr int shieldName0 = 82;
constexpr int shieldName1 = 83;
constexpr int shieldName2 = 84;
constexpr int shieldName3 = 85;
constexpr int shieldName4 = 86;
constexpr int shieldName5 = 87;
constexpr int shieldName6 = 88;
constexpr int shieldName7 = 89;
constexpr int shieldName8 = 90;
constexpr int shieldName9 = 91;
constexpr int shieldName10 = 92;
constexpr int shieldName11 = 93;

// Presents.
constexpr int presentsTitle = 669;
constexpr int presentGold = 108;

// Settings.
constexpr int settings = 15;
constexpr int settingShadows = 112;
constexpr int settingSound = 113;
constexpr int settingMusic = 114;
constexpr int settingEffects = 115;
constexpr int settingGraveMessages = 133;
// GM::Landscape is fixed for the run, and a new choice is kept in GM::LandscapeTemp for the next
// one.
constexpr int settingScreen = 127;
constexpr int screenChangeNotice = 218;
constexpr int settingKeptDungeons = 255;
constexpr int settingVirtualPad = 120;
constexpr int settingVirtualPadHint = 16;
constexpr int settingBigPad = 134;
constexpr int settingSwipe = 116;
constexpr int settingSwipeHint = 131;
constexpr int settingReset = 620;
constexpr int settingShort = 627;
constexpr int settingLong = 628;
constexpr int settingTapMode = 122;
// Tap mode has its own pair of state texts, apart from switchOn and switchOff (987 and 988). In
// both pairs on comes first and off is one higher.
constexpr int settingTapModeOn = 123;
constexpr int settingTapModeOff = 124;
constexpr int quitGame = 136;
constexpr int quitGameQuestion = 135;
constexpr int quitWithoutSavingQuestion = 45;
constexpr int settingLanguage = 980;
constexpr int contentLanguage = 1145;
constexpr int contentLanguageHint = 1146;
constexpr int switchOn = 987;
constexpr int switchOff = 988;

// Settings: moving your data to another device.
constexpr int transferHint = 36;
// Not next to transferHint: 36 + 1 = 37 is transferSend. The two hints have to be fetched by their
// own names.
constexpr int transferHint2 = 39;
constexpr int transferSend = 37;
constexpr int transferReceive = 38;
constexpr int transferIdPrompt = 600;
constexpr int passwordPrompt = 621;
constexpr int transferSendQuestion = 40;
constexpr int transferSent = 41;
constexpr int transferWrongCode = 42;
constexpr int transferReceived = 43;
// Adjoins the login window's run, which starts at 1141, so stepping on from this title leaves the
// transfer texts.
constexpr int transferTitle = 1140;

// The login edition's login window.
constexpr int loginTitle = 1141;
constexpr int loginAccount = 1142;
constexpr int loginSend = 1143;
constexpr int loginHint = 1144;

// Settings: keys and pad.
constexpr int actionAttack = 639;
// The numbers do not follow the order listed: attack is 639, use item 640, dash 641 and defend
// 642. Adding a position in this list to actionAttack would label keys wrongly; position 1 would
// show use item instead of defend.
constexpr int actionDefend = 642;
constexpr int actionDash = 641;
constexpr int actionUseItem = 640;
constexpr int actionNextItem = 649;
constexpr int actionPreviousItem = 648;
constexpr int actionViewMode = 646;
constexpr int actionBirdView = 647;
constexpr int action3dView = 643;
constexpr int actionPause = 644;
constexpr int actionUp = 662;
constexpr int actionDown = 663;
// Right comes before left: up, down, right and left are 662 to 665. A direction index in another
// order needs a mapping, or two keys swap labels.
constexpr int actionRight = 664;
constexpr int actionLeft = 665;
constexpr int mouseWheel = 660;
constexpr int mouseWheelClick = 651;
constexpr int padLeftTrigger = 652;
constexpr int padRightTrigger = 653;
constexpr int padLeftStick = 654;
// Lies among the actions, between actionPause (644) and actionViewMode (646), and not after
// padLeftStick (654). Left and right sticks therefore cannot be told apart by adding 1, as the
// triggers at 652 and 653 can.
constexpr int padRightStick = 645;
constexpr int noPad = 666;
constexpr int padNotSupported = 667;
constexpr int settingKeys = 981;
constexpr int keysHint = 982;
constexpr int keysReset = 983;
constexpr int keysKeyboard = 984;
constexpr int keysPad = 985;
constexpr int keysPress = 986;

// Credits.
constexpr int creditsText = 531;
constexpr int creditsThanks = 609;
constexpr int creditsGift = 610;

// Part catalogue: terrain names, then their descriptions.
constexpr int terrainStoneFloor = 366;
// The names do not form one run from terrainStoneFloor: 366 + 1 = 367 is aboutFloor, a
// description, and grass only follows at 372. A terrain index needs a table of these names, not a
// sum.
constexpr int terrainGrass = 372;
constexpr int terrainDirt = 373;
constexpr int terrainSand = 374;
constexpr int terrainWoodFloor = 375;
constexpr int terrainBrickFloor = 376;
// The block 578 to 581 is listed between brick floor (376) and cobbles (377), so the listed order
// and the number order differ here.
constexpr int terrainSnow = 578;
constexpr int terrainMoss = 579;
constexpr int terrainMarble = 580;
constexpr int terrainCheckerFloor = 581;
constexpr int terrainCobbles = 377;
constexpr int terrainCarpet = 378;
constexpr int terrainGravel = 379;
constexpr int terrainFlowers = 380;
constexpr int terrainTiles = 381;
constexpr int terrainGoldFloor = 382;
constexpr int terrainRock = 383;
constexpr int terrainBoulder = 384;
constexpr int terrainCrystalRock = 385;
constexpr int terrainStoneWall = 386;
constexpr int terrainBrickWall = 387;
constexpr int terrainHedge = 388;
constexpr int terrainCastleWall = 673;
constexpr int terrainGreatPillar = 674;
constexpr int terrainTower = 675;
constexpr int terrainWoodWall = 389;
constexpr int terrainBush = 390;
constexpr int terrainCrackedWall = 391;
constexpr int terrainIronWall = 392;
constexpr int terrainDarkWall = 393;
constexpr int terrainSteelWall = 394;
constexpr int terrainCrystalWall = 592;
constexpr int terrainTallPillar = 593;
constexpr int terrainWater = 395;
constexpr int terrainDeepWater = 396;
constexpr int terrainLava = 397;
constexpr int terrainIce = 398;
// Nine descriptions serve all the terrain names above, so many terrains share one. Only the last
// four names pair off by a fixed step of 4: water is 395 and 399, ice 398 and 402.
constexpr int aboutFloor = 367;
constexpr int aboutLowWall = 368;
constexpr int aboutWall = 369;
constexpr int aboutCrackedWall = 370;
constexpr int aboutHardWall = 371;
constexpr int aboutWater = 399;
constexpr int aboutDeepWater = 400;
constexpr int aboutLava = 401;
constexpr int aboutIce = 402;

// Part catalogue: switches and mechanisms.
constexpr int partLever = 403;
// In most of the catalogue from here on, a description is its part's number plus 1, as 403 and
// 404. The exceptions are noted where they stand; code that relies on the step has to handle them.
constexpr int aboutLever = 404;
constexpr int partFloorSwitch = 405;
constexpr int aboutFloorSwitch = 406;
constexpr int partOneTimeSwitch = 407;
constexpr int aboutOneTimeSwitch = 408;
constexpr int partCandle = 409;
constexpr int aboutCandle = 410;
constexpr int partDoor = 411;
constexpr int aboutDoor = 412;
constexpr int partRisingFloor = 413;
constexpr int aboutRisingFloor = 414;
constexpr int partKeyDoor = 415;
constexpr int aboutKeyDoor = 416;
constexpr int partBlock = 417;
constexpr int aboutBlock = 418;
constexpr int partIceBlock = 419;
constexpr int aboutIceBlock = 420;
constexpr int partIronBlock = 585;
constexpr int aboutIronBlock = 586;
constexpr int partJumpPad = 421;
constexpr int aboutJumpPad = 422;
constexpr int partBonfire = 679;
constexpr int aboutBonfire = 680;
constexpr int partSign = 423;
constexpr int aboutSign = 424;
constexpr int partMessageTile = 425;
constexpr int aboutMessageTile = 426;
constexpr int partCharacter = 427;
constexpr int aboutCharacter = 428;
constexpr int partNoteTile = 429;
constexpr int aboutNoteTile = 430;
// For this part and the next three the description is 4 higher, not 1: 568 goes with 572, and the
// lamp's 571 with 575. Adding 1 here would give the name partAnyLogic.
constexpr int partOddLogic = 568;
constexpr int aboutOddLogic = 572;
constexpr int partAnyLogic = 569;
constexpr int aboutAnyLogic = 573;
constexpr int partTimer = 570;
constexpr int aboutTimer = 574;
constexpr int partLamp = 571;
constexpr int aboutLamp = 575;
// The pair is reversed: the description is 576, one below the name. Adding 1 to the name gives
// 578, terrainSnow.
constexpr int partColourLamp = 577;
constexpr int aboutColourLamp = 576;
constexpr int partDrawbridge = 594;
constexpr int aboutDrawbridge = 595;
// Neither this part nor partGong has a description of its own here. Adding 1 would show another
// part's name: 677 + 1 is this door, and 678 + 1 is partBonfire.
constexpr int partSecretDoor = 678;
constexpr int partGong = 677;

// Part catalogue: traps.
constexpr int partBall = 431;
// The traps keep the plus 1 step without exception and form one run, so trap k, counted from 0, is
// 431 + 2k: the warp is k = 12, 431 + 24 = 455.
constexpr int aboutBall = 432;
constexpr int partSpikeTrap = 433;
constexpr int aboutSpikeTrap = 434;
constexpr int partRaft = 435;
constexpr int aboutRaft = 436;
constexpr int partTurningRaft = 437;
constexpr int aboutTurningRaft = 438;
constexpr int partBobbingFloor = 439;
constexpr int aboutBobbingFloor = 440;
constexpr int partCrumblingFloor = 441;
constexpr int aboutCrumblingFloor = 442;
constexpr int partCannon = 443;
constexpr int aboutCannon = 444;
constexpr int partStopPanel = 445;
constexpr int aboutStopPanel = 446;
constexpr int partPushPanel = 447;
constexpr int aboutPushPanel = 448;
constexpr int partConfusionPanel = 449;
constexpr int aboutConfusionPanel = 450;
constexpr int partSpinningBar = 451;
constexpr int aboutSpinningBar = 452;
constexpr int partMeteorSpot = 453;
constexpr int aboutMeteorSpot = 454;
constexpr int partWarp = 455;
constexpr int aboutWarp = 456;

// Part catalogue: items.
constexpr int partKey = 457;
constexpr int aboutKey = 458;
constexpr int partArrow = 459;
constexpr int aboutArrow = 460;
constexpr int partBomb = 461;
constexpr int aboutBomb = 462;
constexpr int partItemBox = 463;
constexpr int aboutItemBox = 464;
constexpr int partWand = 465;
constexpr int aboutWand = 466;
constexpr int partChest = 467;
constexpr int aboutChest = 468;
constexpr int partBarrel = 469;
constexpr int aboutBarrel = 470;
// Keeps the plus 1 step but stands outside the run of items, which ends with the barrel pair 469
// and 470. Counting on by 2 from the barrel gives 471, monsterSlime.
constexpr int partHeart = 583;
constexpr int aboutHeart = 584;

// Part catalogue: monsters.
constexpr int monsterSlime = 471;
// Monsters alternate name and description through the whole group, so monster k, counted from 0,
// is 471 + 2k and its description one more. The dragon is k = 19: 471 + 38 = 509. A k of 20 would
// give 511, the decorations' description.
constexpr int aboutSlime = 472;
constexpr int monsterGoblin = 473;
constexpr int aboutGoblin = 474;
constexpr int monsterSmokeImp = 475;
constexpr int aboutSmokeImp = 476;
constexpr int monsterRippleMage = 477;
constexpr int aboutRippleMage = 478;
constexpr int monsterBat = 479;
constexpr int aboutBat = 480;
constexpr int monsterArcher = 481;
constexpr int aboutArcher = 482;
constexpr int monsterToad = 483;
constexpr int aboutToad = 484;
constexpr int monsterSpider = 485;
constexpr int aboutSpider = 486;
constexpr int monsterVenomGolem = 487;
constexpr int aboutVenomGolem = 488;
constexpr int monsterSnowman = 489;
constexpr int aboutSnowman = 490;
constexpr int monsterBombling = 491;
constexpr int aboutBombling = 492;
constexpr int monsterDozer = 493;
constexpr int aboutDozer = 494;
constexpr int monsterRockGolem = 495;
constexpr int aboutRockGolem = 496;
constexpr int monsterGhost = 497;
constexpr int aboutGhost = 498;
constexpr int monsterFireWizard = 499;
constexpr int aboutFireWizard = 500;
constexpr int monsterBeetle = 501;
constexpr int aboutBeetle = 502;
constexpr int monsterOgre = 503;
constexpr int aboutOgre = 504;
constexpr int monsterTrollKing = 505;
constexpr int aboutTrollKing = 506;
constexpr int monsterIronTitan = 507;
constexpr int aboutIronTitan = 508;
constexpr int monsterDragon = 509;
constexpr int aboutDragon = 510;

// Part catalogue: decorations, start and goal.
constexpr int aboutDecoration = 511;
// Decorations have one common description, aboutDecoration, and so step by 1 instead of 2: 513 + 1
// = 514 is the next decoration's name, not a text about the tree.
constexpr int decorTree = 513;
constexpr int decorPillar = 514;
constexpr int decorStatue = 515;
constexpr int decorCrates = 516;
constexpr int decorTorch = 517;
constexpr int decorFountain = 518;
constexpr int decorBookshelf = 519;
// The lowest number of the decorations, 512, though listed after the bookshelf (519). A range that
// starts at decorTree misses it; the full range is 512 to 522.
constexpr int decorBones = 512;
constexpr int decorCrystal = 520;
constexpr int decorMushroom = 521;
constexpr int decorBanner = 522;
// From here the name and description pairs return: 523 with 524, and 525 with 526. The catalogue's
// run ends there, as 527 is needClearedTestPlay.
constexpr int partStart = 523;
constexpr int aboutStart = 524;
constexpr int partGoal = 525;
constexpr int aboutGoal = 526;

// Character bodies: body n is named by bodyName0 + n.
constexpr int bodyName0 = 700;
// Bodies count from 0, so body 1 is 700 + 1 = 701 and nothing is subtracted, unlike medals and
// loading tips.
constexpr int bodyName1 = 701;
constexpr int bodyName2 = 702;
constexpr int bodyName3 = 703;
constexpr int bodyName4 = 704;
constexpr int bodyName5 = 705;
constexpr int bodyName6 = 706;
constexpr int bodyName7 = 707;
constexpr int bodyName8 = 708;
constexpr int bodyName9 = 709;
constexpr int bodyName10 = 710;
constexpr int bodyName11 = 711;
constexpr int bodyName12 = 712;
constexpr int bodyName13 = 713;
constexpr int bodyName14 = 714;
constexpr int bodyName15 = 715;
constexpr int bodyName16 = 716;
constexpr int bodyName17 = 717;
constexpr int bodyName18 = 718;
constexpr int bodyName19 = 719;
constexpr int bodyName20 = 720;
constexpr int bodyName21 = 721;
constexpr int bodyName22 = 722;
constexpr int bodyName23 = 723;
constexpr int bodyName24 = 724;
constexpr int bodyName25 = 725;
constexpr int bodyName26 = 726;
constexpr int bodyName27 = 727;
constexpr int bodyName28 = 728;
constexpr int bodyName29 = 729;
constexpr int bodyName30 = 730;
constexpr int bodyName31 = 731;
constexpr int bodyName32 = 732;
constexpr int bodyName33 = 733;
constexpr int bodyName34 = 734;
constexpr int bodyName35 = 735;
// The last named body: 700 + 36 = 736. The numbers 737 to 744 have no name here, while body 45
// would reach 745, cannotOpenDungeon. A new body needs its text under the matching number as well
// as a name.
constexpr int bodyName36 = 736;

}  // namespace zmk::msg
