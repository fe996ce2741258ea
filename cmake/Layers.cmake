# The libraries of src/ and what each may use: the one table that the build
# (cmake/ClientTargets.cmake gives each library the headers of these and of
# no other) and the layering check (cmake/CheckLayers.cmake) both read.
#
# A layer uses the layers it names and, through them, every layer below;
# the engine, the platform and the protocol stand alone. The application
# core and the game data are one library (see src/app/CMakeLists.txt).
set(CLIENT_LAYERS engine platform proto app assets net ui battle screens)
set(CLIENT_LAYER_FOLDERS_app app data)
set(CLIENT_LAYER_USES_app engine platform proto)
set(CLIENT_LAYER_USES_assets app)
set(CLIENT_LAYER_USES_net assets)
set(CLIENT_LAYER_USES_ui net)
set(CLIENT_LAYER_USES_battle ui)
set(CLIENT_LAYER_USES_screens battle)

# Each feature (src/features/<name>/, the library feature_<name>) uses the
# screens layer and below, and of the other features only those it names
# here; that is not passed on, so a feature that uses pets does not reach
# the bag through them. Pets and the economy build on the bag; the bag's
# item popup, the pet panels, the achievement window and the player detail
# view show the equipment panels' skin, attribute and title cells and the
# character panel's power; the player detail view draws pet cells.
set(CLIENT_FEATURES stages equipment bag pets bosses economy)
set(CLIENT_FEATURE_USES_bag equipment)
set(CLIENT_FEATURE_USES_pets bag equipment)
set(CLIENT_FEATURE_USES_bosses equipment pets)
set(CLIENT_FEATURE_USES_economy bag equipment)

# The client's boot (src/client/, the library client_boot) hooks every
# library in and may use them all.
