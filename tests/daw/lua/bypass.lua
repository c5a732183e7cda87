-- Opens the saved session and exports it with every plug-in taken out of the signal by Ardour:
-- "bypassed" as the processor box's switch does it (PluginInsert::enable, which hands the job to
-- the plug-in's own bypass parameter where it has one), or "deactivated" (Ardour's own thru).
local here = debug.getinfo (1, "S").source:match ("^@(.*/)")
local ardour = dofile (here .. "common.lua")
local config = dofile (arg[1])
local how = arg[2]
ardour.check (how == "bypassed" or how == "deactivated", "bypass.lua takes bypassed or deactivated, not " .. tostring (how))

ardour.open (config)
ardour.wait_for_latency (config)

for _, t in ipairs (config.tracks) do
	if t.plugin then
		local insert = ardour.plugin (ardour.track (t.name)):to_insert ()
		if how == "bypassed" then insert:enable (false) else insert:deactivate () end
	end
end
ardour.settle ()
for _, t in ipairs (config.tracks) do
	if t.plugin then
		local insert = ardour.plugin (ardour.track (t.name)):to_insert ()
		ardour.check (not (how == "bypassed" and insert:enabled () or how == "deactivated" and insert:active ()),
			"Ardour did not take " .. insert:name () .. " out on " .. t.name)
	end
end

ardour.export (config, how)
ardour.close ()
